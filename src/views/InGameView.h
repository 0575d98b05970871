#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/UIImage.h"

#include <array>
#include <string>
#include <vector>

namespace bc {

class CanvasGroup;
class FSSpeedUp;
class GameManager;
class GameObject;
class LevelBanner;
class UIRect;
class UIText;

/// The interface over the level while it is played: coins, level title (and the bonus banner),
/// the score with its gauge and three stars, the replay button, and the feedback texts. Only the
/// replay button takes touches; everything else lets them through to the level.
class InGameView : public SingletonMB<InGameView> {
public:
    Ref<GameManager> m_GameManager;
    /// Coin total; its position is where flying coins land.
    Ref<UIText> m_TextCoins;
    Ref<UIText> m_TextScore;
    /// Level title.
    Ref<UIText> m_TextLevel1;
    /// The score gauge: fill amount 0..1 of the three-star goal.
    Ref<UIImage> m_JaugeRemplissage;
    Ref<UIText> m_TextAddscore;
    Ref<UIText> m_CongratsText;
    Ref<GameObject> m_CongratsObject;
    /// Congratulation phrases, in the player's language (filled at creation; entries 2 and 3 are shown).
    std::vector<std::string> m_CongratsList;
    Ref<GameObject> m_ButtonReplay;
    std::array<Ref<UIImage>, 3> m_ImageStar;
    /// Picture and tint of a collected star.
    Sprite m_SpriteStarCollected = Sprite::Of(SpriteShape::Star, "StarCollected");
    Color m_ColorStarCollected = Color::Hex(0xFFD23F);
    /// Stars shown as collected, 0..3.
    int m_NbrStarCompleted = 0;
    Ref<UIText> m_TextMult;
    /// The speed-up button, found among the view's children at creation.
    Ref<FSSpeedUp> FsSpeedUpButton;
    Ref<LevelBanner> m_LevelBanner;
    /// Parts of the top band that turn see-through while the player's bucket is under them, so the
    /// band never hides it.
    std::vector<Ref<CanvasGroup>> m_GiveWayGroups;
    /// Opacity of a part of the band with the bucket under it.
    float m_GiveWayAlpha = 0.25f;

    /// Opaque; score 0, the current level's title, no replay nor speed-up button until the game
    /// starts.
    void Show();
    /// Transparent, and the replay button takes no touch.
    void Hide();
    /// Coin text = value and the money symbol, with a pulse.
    void UpdateAffichageCoin(int value);
    /// Score text = value, with a pulse; the gauge fills towards it and at most one star is collected.
    void UpdateAffichageScore(int value);
    /// Level title; the bonus banner for a bonus level.
    void UpdateAffichageLevel(int value);
    /// "Score X" and the value, shown, fading out after 1.5 s.
    void ShowScoreMult(int value);
    void HideScoreMult();
    /// "+" value and the money symbol, popping in at its place.
    void ShowAddscore(int value);
    /// Sends that text up and fades it out.
    void ReleaseAddScore();
    /// From 0.8 on: a congratulation, the top one for exactly 1.
    void ShowCongrats(float m_Coef);
    /// Game over for analytics, an interstitial, then the level again. Once: a press while the
    /// advert is pending does nothing.
    void ReplayClicked();
    [[nodiscard]] bool ReplayPending() const { return m_replayPending; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void SetShown(bool shown);
    /// Puts each star at its goal along the gauge.
    void PlaceStars();
    void CollectStar(int star);
    void GiveWayToBucket();
    static void Pulse(GameObject& text);
    Ref<CanvasGroup> m_group;
    TweenHandle m_fill;
    bool m_replayPending = false;
    Connection m_onGameStart, m_onFeverOff, m_onReplay, m_bannerShown;
};

} // namespace bc
