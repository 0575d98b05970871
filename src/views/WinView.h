#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/ui/UIImage.h"

#include <array>
#include <vector>

namespace bc {

class CanvasGroup;
class GameManager;
class ProgressBar;
class SkinUnlockPopUp;
class SkinUnlockProgress;
class UIButton;
class UIText;

/// The screen after a won level: level title, score and best score, the stars won flying into
/// the star total, and an offer to triple them with a rewarded advert before continuing.
class WinView : public SingletonMB<WinView> {
public:
    // Timings of the star sequences, game seconds.
    static constexpr double kStarsDelay = 1.0;
    static constexpr double kStarInterval = 0.2;
    static constexpr float kStarFlight = 0.6f;
    static constexpr double kBadgePause = 0.2;
    static constexpr double kDeclineDelay = 2.0;
    static constexpr double kMultipliedDelay = 0.25;
    static constexpr double kMultipliedInterval = 0.1;
    static constexpr float kMultipliedFlight = 0.8f;
    static constexpr double kContinueDelay = 0.5;
    /// After the leaderboard's climb, before the offer.
    static constexpr double kAfterClimb = 0.7;

    Ref<GameManager> m_GameManager;
    /// Notice of a new world (hidden until NewWorld).
    Ref<GameObject> m_NewWorldObject;
    /// The menu block, popped in by the menu reveal.
    Ref<GameObject> N1;
    Ref<UIText> m_TextCoins;
    /// The star total; travelling stars fly to it.
    Ref<UIText> m_TextStars;
    Ref<GameObject> m_CoinSprite;
    /// Builds a travelling star: a picture on a child named "N2", which bends its path.
    Template m_TravellingStar;
    /// Where travelling stars are made (a layer over the whole screen).
    Ref<GameObject> m_TravellingStarParent;
    /// Coins when the coin text was last written.
    float MoneyBefore = 0;
    std::array<Ref<UIImage>, 3> m_Stars;
    Sprite m_SpriteStarCompleted = Sprite::Of(SpriteShape::Star, "StarCompleted");
    Color m_ColorstarCompleted = Color::Hex(0xFFD23F);
    Ref<GameObject> m_ButtonContinue, m_ButtonNoThanks, m_ButtonRV;
    Ref<UIText> m_TextLevel;
    Ref<UIImage> m_Fond;
    Ref<UIText> m_TextScore, m_TextBestScore;
    /// Badge of a new best score.
    Ref<GameObject> m_AffichageBestScore;
    /// The two layouts: the normal one, and the leaderboard one that every cohort but
    /// "AB_PreviousVersion_1_6" gets. The first leaderboard element is its block (N1 there).
    std::vector<Ref<GameObject>> m_MenuNormalElements, m_MenuLeaderboardElements;
    /// What the stars, level title, score and best score are redirected to in the leaderboard layout.
    std::array<Ref<UIImage>, 3> m_StarsLeaderboard;
    Ref<UIText> m_TextLevelLeaderBoard, m_TextScoreLeaderboard, m_TextBestScoreLeaderBoard;
    /// Progress to the next bonus level (cohort "AB_BonusLevelProgress", leaderboard layout).
    Ref<ProgressBar> m_ProgressBar;
    /// Progress towards the next skin, and the pop-up offering it once reached.
    Ref<SkinUnlockProgress> m_UnlockProgress;
    Ref<SkinUnlockPopUp> m_UnlockPopUp;
    /// Where the skin progress sits in each layout (its canvas position on this screen).
    Vec2 m_UnlockProgressPosition, m_UnlockProgressLeaderboardPosition;
    int m_NbrStarsCollectedBeforeLevel = 0;
    /// The rewarded advert was asked for (the offer is taken once).
    bool m_RVIsFired = false;
    /// How far the leaderboard moves down to make room for the bonus bar, canvas units.
    static constexpr float kLeaderboardDropForBonusBar = 68;

    void Show();
    /// Transparent, not interactive, not touch-blocking.
    void Hide();
    /// Continue and "No thanks".
    void OkClicked();
    /// The offer: a rewarded advert that triples the stars of the level.
    void RVClicked();
    /// Coin text = the coins now and the money symbol.
    void UpdateAffichageCoin();
    /// After as many seconds as the time scale, the new-world notice grows in.
    void NewWorld();

    /// A star flying from one canvas point to another along a bent path. Grows in first when
    /// `m_AnimIn`; starts moving after `m_Delay`; on arrival the star total shows `_NbrStarToShow`.
    void AnimateStarTravel(Vec2 _Posfrom, Vec2 _PosTo, float _Timing, Vec2 _Curve, int _NbrStarToShow,
                           float m_Delay, bool m_AnimIn, bool _HasSound);

protected:
    void Awake() override;

private:
    Task StarSequence();
    Task MultipliedStarSequence(int count);
    Task ShowDeclineLater();
    Task RevealMenu();
    Task NewWorldLater();
    void ApplyLayout();
    void ShowGradualUnlock(int startStars, int endStars);
    void ShowOffer();
    void SetStars(int shown);
    /// The stored star total: what the flights end on (it counts the level's extra stars too).
    [[nodiscard]] int StoredStars() const;
    [[nodiscard]] static Vec2 CanvasPositionOf(const GameObject& element);
    /// A canvas point in the travelling stars' layer.
    [[nodiscard]] Vec3 InStarLayer(Vec2 canvasPoint) const;
    /// 1.5 times its scale and back, 0.1 s each way.
    static void Pulse(GameObject& element);

    Ref<CanvasGroup> m_Group;
    ConnectionList m_clicks;
    bool m_withLeaderboard = false;
};

} // namespace bc
