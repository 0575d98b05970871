#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace bc {

class Camera;
struct LevelContent;

/// Keeps the whole width of the level on screen whatever the screen's shape. Beside the main
/// camera, it widens the view (a larger orthographic size) when the picture is too narrow for the
/// widest level the run can build, so a tall phone sees the walls, and balls by the walls stay in
/// play. On the reference 9:16 picture a level of the default width keeps the scene's own view.
class LevelCameraFit : public Component {
public:
    /// World units shown beyond each side of the level: what the 9:16 picture shows of a level
    /// 15 wide at the base size.
    float sideMargin = 0.9375f;

    /// The half height that shows `levelWidth` plus the margins on a picture of `aspect` (width over
    /// height), never less than `baseSize`.
    [[nodiscard]] static float OrthographicSizeFor(float levelWidth, float aspect, float baseSize,
                                                   float margin);
    /// The widest level a run can build from `content`: the wide level when the remote record asks
    /// for it, else the widest of the other level data.
    [[nodiscard]] static float WidestLevel(const LevelContent& content, bool wideLevels);

protected:
    void Awake() override;
    void Update() override;

private:
    void Fit();
    Ref<Camera> m_camera;
    /// The camera's own view (half its height, world units), as the scene set it.
    float m_baseSize = 0;
    float m_levelWidth = 0;
    Vec2 m_fittedFor{};
};

} // namespace bc
