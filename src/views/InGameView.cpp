/*
 * Drives the in-game display from game events and from direct calls that carry new values. Awake
 * wires the events and leaves everything hidden; Show then makes the group opaque and resets
 * score, title and star positions, and the replay button waits for the game start. Score updates
 * feed both the gauge and the star count, which moves up one star at a time. Text feedback runs on
 * tweens bound to the text or to its object, so each method stops the earlier ones before it
 * starts its own. Each late update also fades the parts of the band that cover the player's
 * bucket.
 */
#include "views/InGameView.h"

#include "core/AnalyticsManagerPerso.h"
#include "core/Cohort.h"
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/MoneyManager.h"
#include "core/Progression.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"
#include "platform/render/Camera.h"
#include "platform/sdk/PublishingSdk.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "player/BallBucket.h"
#include "player/FSSpeedUp.h"
#include "views/BannerAnimation.h"
#include "views/LevelBanner.h"
#include "views/Localization.h"

#include <algorithm>
#include <string_view>

namespace bc {

namespace {

constexpr float kPulseFrom = 1.25f;
constexpr float kPulseSeconds = 0.2f;
constexpr float kFillSeconds = 0.2f;
// A factor on the star's own scale, unlike kPulseFrom, which is an absolute scale.
constexpr float kStarPulse = 1.5f;
constexpr float kStarPulseSeconds = 0.1f;
constexpr float kMultHoldSeconds = 1.5f;
constexpr float kMultFadeSeconds = 2.0f;
constexpr float kAddScoreFrom = 1.2f;
constexpr float kAddScorePopSeconds = 0.1f;
constexpr float kAddScoreRise = 100.0f;
constexpr float kAddScoreReleaseSeconds = 1.0f;
constexpr float kCongratsThreshold = 0.8f;
constexpr float kCongratsScalePerfect = 1.5f;
constexpr float kCongratsScale = 1.25f;
constexpr float kCongratsGrowSeconds = 0.25f;
constexpr float kCongratsHoldSeconds = 1.0f;
/// How fast a part of the band turns see-through or back (per second of real time).
constexpr float kGiveWayRate = 10.0f;

/// The text of a key in the player's language; empty when the run has no translations.
std::string Localized(std::string_view key)
{
    Localization* texts = Localization::FindInstance();
    return texts ? texts->GetTranslation(key) : std::string();
}

// Starts inside out, so the first Add sets both corners and a box without points overlaps nothing.
struct ScreenBox {
    Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    void Add(Vec2 p)
    {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    [[nodiscard]] bool Overlaps(const ScreenBox& o) const
    {
        // Strict comparisons: boxes that merely share an edge do not overlap.
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

} // namespace

void InGameView::Awake()
{
    SingletonMB::Awake();
    m_GameManager = GameManager::Instance();
    FsSpeedUpButton = gameObject().GetComponentInChildren<FSSpeedUp>(true);
    CanvasGroup* group = gameObject().GetComponent<CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<CanvasGroup>();
    m_group = group;
    // The phrases are looked up once here, so a later change of language does not reach them.
    m_CongratsList.clear();
    for (const char* key : {"InGame.Congrats1", "InGame.Congrats2", "InGame.Congrats3", "InGame.Congrats4"})
        m_CongratsList.push_back(Localized(key));

    // Every handler holds a Ref and checks it, so an event that arrives after the view is gone
    // does nothing.
    const Ref<InGameView> self(this);
    if (GeneralManager* general = GeneralManager::Instance())
        m_onGameStart = general->OnGameStart.Subscribe([self] {
            InGameView* view = self.Get();
            if (!view) return;
            if (GameObject* replay = view->m_ButtonReplay.Get()) replay->SetActive(true);
            // The count restarts with each game start, not in Show, so score updates can collect
            // the stars again from the first goal.
            view->m_NbrStarCompleted = 0;
        });
    if (GameManager* game = m_GameManager.Get())
        m_onFeverOff = game->OnFeverOff.Subscribe([self] {
            if (InGameView* view = self.Get()) view->HideScoreMult();
        });
    if (GameObject* replay = m_ButtonReplay.Get())
        if (auto* button = replay->GetComponent<UIButton>())
            m_onReplay = button->onClick.Subscribe([self] {
                if (InGameView* view = self.Get()) view->ReplayClicked();
            });
    // Nothing shows until the menu flow asks for it.
    SetShown(false);
    // SetShown changes only the group, so these objects need switching off themselves; otherwise
    // they would appear with the first Show.
    if (GameObject* replay = m_ButtonReplay.Get()) replay->SetActive(false);
    for (const Ref<UIText>& text : {m_TextMult, m_TextAddscore})
        if (UIText* t = text.Get()) t->gameObject().SetActive(false);
    if (GameObject* congrats = m_CongratsObject.Get()) congrats->SetActive(false);
}

void InGameView::SetShown(bool shown)
{
    if (CanvasGroup* group = m_group.Get()) {
        group->SetAlpha(shown ? 1.0f : 0.0f);
        // A transparent replay button must not take the touch meant for the level.
        group->SetInteractable(shown);
        group->SetBlocksRaycasts(shown);
    }
}

void InGameView::Show()
{
    if (FSSpeedUp* speedUp = FsSpeedUpButton.Get()) speedUp->DisplayButton(false);
    SetShown(true);
    PlaceStars();
    // Writes 0 and sends the gauge back towards empty over the usual fill time rather than at
    // once.
    UpdateAffichageScore(0);
    UpdateAffichageLevel(Progression::Level());
    if (GameObject* replay = m_ButtonReplay.Get()) replay->SetActive(false);
}

void InGameView::Hide()
{
    SetShown(false);
}

// Jumps to 1.25 times and shrinks to 1. Finishing the running pulse first keeps two scale tweens
// from working on the same text when values change faster than 0.2 s.
void InGameView::Pulse(GameObject& text)
{
    Tweens::Complete(text);
    Tweens::Scale(text, 1.0f, kPulseSeconds)
        .From(Vec3{kPulseFrom, kPulseFrom, kPulseFrom})
        .SetEase(Ease::Linear);
}

void InGameView::UpdateAffichageCoin(int value)
{
    UIText* text = m_TextCoins.Get();
    if (!text) return;
    text->SetText(std::to_string(value) + MoneyManager::GetMoneySymbol());
    Pulse(text->gameObject());
}

void InGameView::PlaceStars()
{
    const GameManager* game = m_GameManager.Get();
    // The third goal is the divisor below, so without a positive one the stars stay where they
    // are.
    if (!game || game->m_GoalStar3 <= 0) return;
    const int goals[3] = {game->m_GoalStar1, game->m_GoalStar2, game->m_GoalStar3};
    for (size_t i = 0; i < m_ImageStar.size(); ++i)
        if (UIImage* star = m_ImageStar[i].Get())
            if (auto* rect = star->gameObject().GetComponent<UIRect>()) {
                // Goals of 100, 200 and 400 put the stars at 0.25, 0.5 and 1 of the gauge's
                // length. Only the anchors change; the clamp keeps a goal above the third at the
                // end.
                const float along = math::Clamp01(float(goals[i]) / float(game->m_GoalStar3));
                rect->SetAnchors({along, 0.5f}, {along, 0.5f});
            }
}

void InGameView::UpdateAffichageScore(int value)
{
    if (UIText* text = m_TextScore.Get()) {
        text->SetText(std::to_string(value));
        Pulse(text->gameObject());
    }
    const GameManager* game = m_GameManager.Get();
    if (!game) return;
    // Stops the running fill, since two tweens would write the same amount. The new one starts
    // from the fill reached so far, so quick updates do not make the gauge jump.
    m_fill.Kill();
    if (UIImage* gauge = m_JaugeRemplissage.Get(); gauge && game->m_GoalStar3 > 0) {
        const float to = float(value) / float(game->m_GoalStar3);
        m_fill = Tweens::Float(
                     *gauge, [gauge] { return gauge->fillAmount(); },
                     [gauge](const float& f) { gauge->SetFillAmount(f); }, to, kFillSeconds)
                     .SetEase(Ease::Linear);
    }
    const int goals[3] = {game->m_GoalStar1, game->m_GoalStar2, game->m_GoalStar3};
    // One star per call: with goals of 100, 200 and 400, a jump from 0 to 250 collects the first
    // star now and the second on the next update. The count is tested first because 3 would index
    // past the goals.
    if (m_NbrStarCompleted < 3 && value >= goals[m_NbrStarCompleted]) CollectStar(m_NbrStarCompleted + 1);
}

// Takes the star's number from 1 to 3, not its index. The count is set before the picture is
// looked up, so a missing picture does not hold back the stars after it.
void InGameView::CollectStar(int star)
{
    m_NbrStarCompleted = star;
    UIImage* image = m_ImageStar[size_t(star - 1)].Get();
    if (!image) return;
    image->SetColor(m_ColorStarCollected);
    image->SetSprite(m_SpriteStarCollected);
    GameObject& o = image->gameObject();
    // The target below is a multiple of the current scale, so an unfinished pulse must end first
    // or the star would grow from a swollen size. The two yoyo loops go up and back again.
    Tweens::Complete(o);
    Tweens::Scale(o, o.transform().localScale() * kStarPulse, kStarPulseSeconds)
        .SetLoops(2, LoopType::Yoyo)
        .SetEase(Ease::Linear);
}

void InGameView::UpdateAffichageLevel(int value)
{
    const std::string level = Localized("Generic.Level");
    const std::string number = std::to_string(value);
    if (UIText* title = m_TextLevel1.Get()) title->SetText(level.empty() ? number : level + " " + number);
    LevelBanner* banner = m_LevelBanner.Get();
    // The title is already set, so an ordinary level or a view without a banner needs nothing
    // more.
    if (!banner || !IsBonusLevel(value)) return;
    banner->Display(Localized("Generic.BonusLevel"));
    // Once shown, it goes again: the handler lets go of itself so the hiding play does not re-hide.
    if (BannerAnimation* anim = banner->m_Animation()) {
        const Ref<InGameView> self(this);
        m_bannerShown = anim->OnComplete.Subscribe([self] {
            InGameView* view = self.Get();
            if (!view) return;
            view->m_bannerShown.Disconnect();
            if (LevelBanner* b = view->m_LevelBanner.Get()) b->Hide();
        });
    }
}

void InGameView::ShowScoreMult(int value)
{
    UIText* text = m_TextMult.Get();
    if (!text) return;
    GameObject& o = text->gameObject();
    text->SetText(Localized("InGame.ScoreX") + std::to_string(value));
    // Restores the opacity that an earlier fade took away.
    text->SetColor(Color::White());
    o.SetActive(true);
    Tweens::Kill(*text);
    // Holds for 1.5 s, then fades for 2 s, so the text is gone after 3.5 s. Its object stays
    // active until HideScoreMult.
    Tweens::Fade(
        *text, [text] { return text->color(); }, [text](const Color& c) { text->SetColor(c); }, 0,
        kMultFadeSeconds)
        .SetDelay(kMultHoldSeconds)
        .SetEase(Ease::Linear);
}

void InGameView::HideScoreMult()
{
    if (UIText* text = m_TextMult.Get()) {
        Tweens::Kill(*text);
        text->gameObject().SetActive(false);
    }
}

// First half of a pair with ReleaseAddScore. The object carries the scale and the move, the text
// carries the fade, so both are cleared; a release still running would otherwise carry the new
// text up and fade it.
void InGameView::ShowAddscore(int value)
{
    UIText* text = m_TextAddscore.Get();
    if (!text) return;
    GameObject& o = text->gameObject();
    Tweens::Kill(o);
    Tweens::Kill(*text);
    // Appended rather than "+" + …: g++ 12 warns falsely (-Wrestrict) on that form when optimising.
    std::string label = "+";
    label += std::to_string(value);
    label += MoneyManager::GetMoneySymbol();
    text->SetText(std::move(label));
    text->SetAlpha(1);
    o.SetActive(true);
    // A previous release may have left the text up to 100 units higher.
    o.transform().SetLocalPosition({});
    Tweens::Scale(o, 1.0f, kAddScorePopSeconds)
        .From(Vec3{kAddScoreFrom, kAddScoreFrom, kAddScoreFrom})
        .SetEase(Ease::Linear);
}

void InGameView::ReleaseAddScore()
{
    UIText* text = m_TextAddscore.Get();
    if (!text) return;
    GameObject& o = text->gameObject();
    Tweens::Kill(o);
    Tweens::Kill(*text);
    o.transform().SetLocalPosition({});
    // The pop may have been cut off between 1.2 and 1, so the scale is set to its final value by
    // hand.
    o.transform().SetLocalScale({1, 1, 1});
    Tweens::LocalMoveY(o, kAddScoreRise, kAddScoreReleaseSeconds).SetEase(Ease::Linear);
    Tweens::Fade(
        *text, [text] { return text->color(); }, [text](const Color& c) { text->SetColor(c); }, 0,
        kAddScoreReleaseSeconds)
        .SetEase(Ease::Linear);
}

// Below 0.8 nothing shows. From 0.8 the phrase is entry 2 at scale 1.25; exactly 1 gives entry 3
// at scale 1.5. The comparison has no tolerance, so 0.999 still counts as the lower step.
void InGameView::ShowCongrats(float m_Coef)
{
    if (m_Coef < kCongratsThreshold) return;
    GameObject* holder = m_CongratsObject.Get();
    if (!holder) return;
    const bool perfect = m_Coef == 1.0f;
    const size_t entry = perfect ? 3 : 2;
    if (UIText* text = m_CongratsText.Get(); text && entry < m_CongratsList.size())
        text->SetText(m_CongratsList[entry]);
    // Ends the earlier sequence, whose closing callback could otherwise hide this congratulation
    // halfway through.
    Tweens::Kill(*holder);
    holder->SetActive(true);
    holder->transform().SetLocalScale({1, 1, 1});
    // The callback runs 1.25 s later, when the holder may be gone.
    const Ref<GameObject> hide(holder);
    Sequence seq = Tweens::NewSequence(*holder);
    seq.Append(Tweens::Scale(*holder, perfect ? kCongratsScalePerfect : kCongratsScale, kCongratsGrowSeconds)
                   .SetEase(Ease::OutBack));
    seq.AppendInterval(kCongratsHoldSeconds);
    seq.AppendCallback([hide] {
        if (GameObject* h = hide.Get()) h->SetActive(false);
    });
}

void InGameView::ReplayClicked()
{
    if (m_replayPending) return;
    // Set before anything else runs and not cleared by the view: the reload is what ends the wait.
    m_replayPending = true;
    AnalyticsManagerPerso::gameOver(Progression::Level(), GameManager::Score);
    // The advert may end after this scene is gone (or never on screen at all): reload only while
    // the view that asked still exists.
    const Ref<InGameView> self(this);
    std::function<void()> reload = [self] {
        if (InGameView* view = self.Get()) view->engine().LoadScene("game_01");
    };
    if (PublishingSdk* sdk = engine().GetModule<PublishingSdk>())
        sdk->ShowInterstitial(std::move(reload));
    else
        reload();
}

void InGameView::LateUpdate()
{
    GiveWayToBucket();
}

// Compares screen boxes of the bucket and of each part, then moves each part's opacity a step
// towards its target.
void InGameView::GiveWayToBucket()
{
    if (m_GiveWayGroups.empty()) return;
    ScreenBox bucketBox;
    // Stays false without a camera or a bucket, and then every part returns to full opacity.
    bool bucketSeen = false;
    const Camera* camera = Camera::main();
    const GameManager* game = m_GameManager.Get();
    const BallBucket* bucket = game ? game->m_ControlledBallBucket.Get() : nullptr;
    if (camera && bucket && bucket->m_N3) {
        // The cup's box (N3 spans x −0.5..0.5, y −1..0), its rim and a little room around it.
        const Transform& cup = bucket->m_N3->transform();
        for (Vec3 corner :
             {Vec3{-0.6f, -1.1f, 0}, Vec3{0.6f, -1.1f, 0}, Vec3{-0.6f, 0.1f, 0}, Vec3{0.6f, 0.1f, 0}})
            bucketBox.Add(camera->WorldToScreen(cup.TransformPoint(corner)));
        bucketSeen = true;
    }
    // The share of the remaining distance covered this frame: about 0.17 at 60 frames per second.
    // The limit of 1 makes a frame of 0.1 s or longer land on the target instead of overshooting.
    // Unscaled time keeps the fade going when game time slows or stops.
    const float step = std::min(1.0f, engine().time().unscaledDeltaTime() * kGiveWayRate);
    for (const Ref<CanvasGroup>& ref : m_GiveWayGroups) {
        CanvasGroup* group = ref.Get();
        if (!group) continue;
        bool under = false;
        const UIRect* rect = group->gameObject().GetComponent<UIRect>();
        if (bucketSeen && rect && rect->canvas()) {
            ScreenBox box;
            const Affine2 toScreen = rect->localToScreen();
            const UILocalRect& r = rect->rect();
            // All four corners are needed, since under a rotation two opposite ones no longer
            // bound the rectangle.
            for (Vec2 corner : {r.min(), r.max(), Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y}})
                box.Add(toScreen.Apply(corner));
            under = box.Overlaps(bucketBox);
        }
        const float target = under ? m_GiveWayAlpha : 1.0f;
        // From 1 towards 0.25 with a step of 0.17, the first frame gives about 0.87; later steps
        // shrink as the target nears.
        group->SetAlpha(group->alpha() + (target - group->alpha()) * step);
    }
}

} // namespace bc
