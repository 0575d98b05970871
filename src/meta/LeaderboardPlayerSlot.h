#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace bc {

class UIImage;
class UIText;
struct FlagDesign;

/// One row of the leaderboard: rank, name, flag (simulated players) or score (the player), on a
/// background coloured by bands of 50 ranks.
class LeaderboardPlayerSlot : public Component {
public:
    static constexpr float kHighlightScale = 1.2f;

    Ref<UIText> m_TextName, m_TextRank, m_TextScore;
    /// Background and its lighter band.
    std::array<Ref<UIImage>, 2> m_FondColorized;
    int m_Rank = 0;
    /// The row's local height: where it is going, and where it was made.
    float m_PosYGoal = 0, m_PosY = 0;
    std::vector<Color> m_ColorList;
    bool m_IsPlayer = false;
    /// The element the flag is drawn in (hidden on the player's row).
    Ref<GameObject> m_FlagImage;

    /// `_FlagSprite` may be null (the player's row).
    void Init(const std::string& _Name, int _Rank, int _Score, bool _IsPlayer, const FlagDesign* _FlagSprite);
    /// Rewrites the rank (and recolours) when it changed; always rewrites the score.
    void UpdateMe(int _ScoreToshow, int _RankToShow);
    void UpdateColor();
    /// Grows to kHighlightScale over 0.2 s.
    void HighLightMe();
    /// After `_Delay`, back to its size over 0.1 s; 0.1 s later a heavy impact and the level-passed sound.
    void DeLightMe(float _Delay);
    /// Slides to a local height.
    void GotToPosition(float _PosYGoal, float _Timing, float _Delay);

    /// The entry of `colors` for a rank: bands of 50 ranks, wrapping round the list.
    [[nodiscard]] static Color BandColor(const std::vector<Color>& colors, int rank);

private:
    Task DeLight(float delay);
};

} // namespace bc
