/*
 * Fills, colours and animates one leaderboard row. Init stores the role and the rank before
 * anything is coloured, because UpdateColor reads both; UpdateMe then follows a moving score and
 * recolours only when the rank changes. Growing, shrinking and sliding are tweens on the row's own
 * object and leave its rank, score and colours alone.
 */
#include "meta/LeaderboardPlayerSlot.h"

#include "device/HapticManager.h"
#include "device/SoundManager.h"
#include "meta/FlagPicture.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace bc {

namespace {
/// "#1523". Built in two steps: g++ 12 warns falsely (-Wrestrict) about "#" + a number's text.
std::string RankText(int rank)
{
    std::string text(1, '#');
    text += std::to_string(rank);
    return text;
}
} // namespace

void LeaderboardPlayerSlot::Init(const std::string& _Name, int _Rank, int _Score, bool _IsPlayer,
                                 const FlagDesign* _FlagSprite)
{
    m_IsPlayer = _IsPlayer;
    if (UIText* name = m_TextName.Get()) name->SetText(_Name);
    m_Rank = _Rank;
    if (UIText* rank = m_TextRank.Get()) rank->SetText(RankText(_Rank));
    // Both heights start from the row's present place, so the row must be positioned before Init;
    // GotToPosition later changes only the goal.
    m_PosYGoal = m_PosY = transform().localPosition().y;
    UIText* score = m_TextScore.Get();
    GameObject* flag = m_FlagImage.Get();
    if (_IsPlayer) {
        if (score) {
            score->gameObject().SetActive(true);
            score->SetText(std::to_string(_Score));
        }
        if (flag) flag->SetActive(false);
    } else {
        if (score) score->gameObject().SetActive(false);
        if (UIText* name = m_TextName.Get()) {
            name->gameObject().transform().SetLocalScale({0.8f, 0.8f, 1});
            name->SetColor(math::Lerp(Color::Black(), Color::White(), 0.02f));
        }
        if (flag) {
            // A simulated player with no flag design gets the element hidden, and nothing is built
            // in it.
            flag->SetActive(_FlagSprite != nullptr);
            if (_FlagSprite) FlagPicture::Build(*flag, *_FlagSprite);
        }
    }
    UpdateColor();
}

void LeaderboardPlayerSlot::UpdateMe(int _ScoreToshow, int _RankToShow)
{
    if (_RankToShow != m_Rank) {
        m_Rank = _RankToShow;
        if (UIText* rank = m_TextRank.Get()) rank->SetText(RankText(_RankToShow));
        UpdateColor();
    }
    // Simulated rows are written too, though Init has switched their score object off.
    if (UIText* score = m_TextScore.Get()) score->SetText(std::to_string(_ScoreToshow));
}

Color LeaderboardPlayerSlot::BandColor(const std::vector<Color>& colors, int rank)
{
    // With an empty list the remainder below would divide by zero.
    if (colors.empty()) return Color::White();
    const int n = int(colors.size());
    // Ranks 0 to 49 are band 0 and rank 50 opens band 1; with three colours rank 150 gives 3 % 3 =
    // 0, the first colour again.
    const int band = (rank / 50) % n;
    // A remainder in C++ keeps the sign of the rank: -50 with three colours gives -1, which
    // becomes index 2.
    return colors[size_t(band < 0 ? band + n : band)];
}

void LeaderboardPlayerSlot::UpdateColor()
{
    const Color color = BandColor(m_ColorList, m_Rank);
    UIImage* background = m_FondColorized[0].Get();
    UIImage* band = m_FondColorized[1].Get();
    if (m_IsPlayer) {
        if (background) background->SetColor(color);
        if (band) band->SetColor(Color::White());
        return;
    }
    // Simulated rows are paler than the player's: a channel at 0 becomes 0.3 on the background and
    // 0.65 on the band.
    const Color light = math::Lerp(color, Color::White(), 0.3f);
    if (background) background->SetColor(light);
    if (band) band->SetColor(math::Lerp(light, Color::White(), 0.5f));
}

void LeaderboardPlayerSlot::HighLightMe()
{
    Tweens::Scale(gameObject(), kHighlightScale, 0.2f).SetEase(Ease::Linear);
}

void LeaderboardPlayerSlot::DeLightMe(float _Delay)
{
    StartCoroutine(DeLight(_Delay));
}

Task LeaderboardPlayerSlot::DeLight(float delay)
{
    co_await wait(delay);
    Tweens::Scale(gameObject(), 1.0f, 0.1f).SetEase(Ease::Linear);
    // Lets the shrink finish, so the impact and the sound fall on its end.
    co_await wait(0.1);
    HapticManager::ImpactHeavy();
    if (SoundManager* sound = SoundManager::Instance()) sound->playLevelPassed();
}

void LeaderboardPlayerSlot::GotToPosition(float _PosYGoal, float _Timing, float _Delay)
{
    // Recorded at once, so the destination is known while the row still waits or slides.
    m_PosYGoal = _PosYGoal;
    Tweens::LocalMoveY(gameObject(), _PosYGoal, _Timing).SetDelay(_Delay).SetEase(Ease::OutSine);
}

} // namespace bc
