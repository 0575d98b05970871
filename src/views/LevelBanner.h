#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>

namespace bc {

class BannerAnimation;
class CanvasGroup;
class UIImage;
class UIText;

/// An animated title banner over the level. It never takes touches.
class LevelBanner : public Component {
public:
    Ref<UIText> m_Title;
    Ref<UIImage> m_Image;
    /// Its opacity; found on the banner's object at creation.
    Ref<CanvasGroup> m_CanvasGroup;

    /// The show animation, found among the banner's children at creation (may be none).
    [[nodiscard]] BannerAnimation* m_Animation() const { return m_animation.Get(); }

    /// The image takes `color`, then as Display(title).
    void Display(std::string _Title, Color _Color);
    /// Sets the title, then as Display().
    void Display(std::string _Title);
    /// Plays the show animation forward; opaque at once.
    void Display();
    /// Plays the show animation backward; transparent once it is over.
    void Hide();

protected:
    void Awake() override;

private:
    Ref<BannerAnimation> m_animation;
    /// The pending end of a Hide.
    Connection m_hidden;
};

} // namespace bc
