/*
 * Builds the rows of the win screen's ranking and plays the player's climb through them. Create
 * makes the rows from one template and keeps them in m_PlayerSlot and m_BotSlotList. StartAnim
 * relies on those rows: it launches the flying balls, slides m_N1 and schedules UpdateBotRank for
 * just before the slide ends. The player's row stays where it is while the others move, so the
 * climb is seen as rows sliding past it.
 */
#include "meta/LeaderBoard.h"

#include "device/SoundManager.h"
#include "meta/LeaderboardContent.h"
#include "meta/LeaderboardContentModule.h"
#include "meta/LeaderboardManager.h"
#include "meta/LeaderboardPlayerSlot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "views/Localization.h"
#include "views/WinView.h"

#include <algorithm>
#include <cmath>

namespace bc {

namespace {
Vec2 CanvasPositionOf(const Ref<UIText>& text)
{
    const UIText* t = text.Get();
    const UIRect* rect = t ? t->gameObject().GetComponent<UIRect>() : nullptr;
    return rect ? rect->CanvasPosition() : Vec2{};
}
} // namespace

void LeaderBoard::Awake()
{
    SingletonMB::Awake();
    m_WinView = WinView::Instance();
    m_LeaderboardManager = LeaderboardManager::Instance();
    if (const auto* module = engine().GetModule<LeaderboardContentModule>()) m_content = module->Content();
    // The pointers lead into the map held by m_content, so they stay valid as long as this object
    // keeps its share of the content.
    if (m_content && m_FlagList.empty())
        for (const auto& [code, flag] : m_content->flags)
            m_FlagList.push_back(&flag);
    if (GameObject* board = m_LeaderboardObject.Get()) board->SetActive(false);
}

// Tries the flag of the name's country first, then a random one from m_FlagList, so two calls for
// the same name may differ. Gives nullptr when no flag is left to choose from.
const FlagDesign* LeaderBoard::FlagFor(const std::string& pseudo) const
{
    if (m_content) {
        const std::string& country = m_content->pseudos.CountryOf(pseudo);
        if (const auto it = m_content->flags.find(country); it != m_content->flags.end()) return &it->second;
    }
    if (m_FlagList.empty()) return nullptr;
    return m_FlagList[size_t(Random::Range(0, int(m_FlagList.size())))];
}

void LeaderBoard::Create(int _PastRank, int _PastScore, int _NbrBotsBefore,
                         const std::vector<int>& _RanksAbove, const std::vector<std::string>& _BotsNameList)
{
    GameObject* board = m_LeaderboardObject.Get();
    GameObject* rows = m_RowParent.Get();
    if (!board || !rows || !m_PlayerSlotObject) return;
    // An empty list leaves each row with the colours of its template.
    const std::vector<Color> colors = m_content ? m_content->rowColors : std::vector<Color>{};
    auto makeRow = [&](GameObject& parent, float y) -> LeaderboardPlayerSlot* {
        GameObject& row = engine().Instantiation(m_PlayerSlotObject, {}, 0, &parent);
        row.transform().SetLocalPosition({0, y, 0});
        auto* slot = row.GetComponent<LeaderboardPlayerSlot>();
        if (slot && !colors.empty()) slot->m_ColorList = colors;
        return slot;
    };
    auto nameAt = [&](size_t i) { return i < _BotsNameList.size() ? _BotsNameList[i] : std::string(); };

    Localization* texts = Localization::FindInstance();
    const std::string you = texts ? texts->GetTranslation("Generic.You") : std::string("You");
    // The player's row sits on the board itself, over the sliding rows and outside their mask.
    if (LeaderboardPlayerSlot* player = makeRow(*board, 0)) {
        player->Init(you, _PastRank, _PastScore, true, nullptr);
        player->gameObject().SetActive(true);
        m_PlayerSlot = player;
    }
    m_BotSlotList.clear();
    // With a past rank of 500 and an offset of 120, the rows are 501 at y -120, 502 at -240 and so
    // on.
    for (int i = 0; i < _NbrBotsBefore; ++i)
        if (LeaderboardPlayerSlot* row = makeRow(*rows, -m_SlotOffset * float(i + 1))) {
            const std::string pseudo = nameAt(size_t(i));
            row->Init(pseudo, _PastRank + i + 1, 0, false, FlagFor(pseudo));
            row->gameObject().SetActive(true);
            m_BotSlotList.emplace_back(row);
        }
    // Names go on where the rows below stopped: with 3 rows below, the nearest row above takes
    // entry 3.
    for (size_t i = 0; i < _RanksAbove.size(); ++i)
        if (LeaderboardPlayerSlot* row = makeRow(*rows, m_SlotOffset * float(i + 1))) {
            const std::string pseudo = nameAt(size_t(_NbrBotsBefore) + i);
            row->Init(pseudo, _RanksAbove[i], 0, false, FlagFor(pseudo));
            row->gameObject().SetActive(true);
            m_BotSlotList.emplace_back(row);
        }
    if (LeaderboardPlayerSlot* player = m_PlayerSlot.Get()) player->UpdateMe(_PastScore, _PastRank);
    board->SetActive(true);
}

// Counts the rows that start above the player and are overtaken. For a climb from 10 to 7 with
// rows 9, 8, 7, 6 and 5 above, the answer is 3, and sliding by 3 rows brings row 7 level with the
// player.
int LeaderBoard::RowsToSlide(int _NewRank) const
{
    int rows = 0;
    for (const Ref<LeaderboardPlayerSlot>& ref : m_BotSlotList)
        if (const LeaderboardPlayerSlot* slot = ref.Get();
            slot && slot->m_PosY > 0 && slot->m_Rank >= _NewRank)
            ++rows;
    return rows;
}

// Three pictures per full 0.3 s beyond the first 0.5 s: 1 s gives floor(1.67) * 3 = 3, 3 s gives
// floor(8.33) * 3 = 24. Shorter times give 0. FlyBalls sends one every 0.1 s and a flight takes
// 0.3 s, so the 24th lands at about 2.6 s, within the time given.
int LeaderBoard::BallPictures(float _TimingBallCollect)
{
    return std::max(0, int(std::floor((_TimingBallCollect - 0.5f) / 0.3f))) * 3;
}

void LeaderBoard::StartAnim(float _TimingBallCollect, int _PastRank, int _NewRank, float _TimingBots)
{
    if (LeaderboardPlayerSlot* player = m_PlayerSlot.Get()) player->HighLightMe();
    StartCoroutine(FlyBalls(BallPictures(_TimingBallCollect)));
    if (GameObject* rows = m_N1.Get()) {
        const float goal = -m_SlotOffset * float(_PastRank > _NewRank ? RowsToSlide(_NewRank) : 0);
        Tweens::LocalMoveY(*rows, goal, _TimingBots).SetEase(m_BotsAnimationEasing);
    }
    if (LeaderboardPlayerSlot* player = m_PlayerSlot.Get()) player->DeLightMe(_TimingBots - 0.1f);
    // Starts 0.05 s before the slide ends, so the row arriving level with the player moves on and
    // leaves the place free.
    StartCoroutine(DropOvertakenLater(_TimingBots - 0.05f, _NewRank, _PastRank));
}

Task LeaderBoard::DropOvertakenLater(float delay, int newRank, int pastRank)
{
    co_await wait(delay);
    UpdateBotRank(newRank, pastRank);
}

void LeaderBoard::UpdateBotRank(int _NewPlayerRank, int _PastPlayerRank)
{
    // The nearest overtaken row drops first; the drops follow one another by 0.02 s, counted in
    // rows rather than ranks, so a climb past thousands of players ends as quickly as a short one.
    std::vector<LeaderboardPlayerSlot*> overtaken;
    // In a climb from 10 to 7, ranks 7, 8 and 9 become 8, 9 and 10. The new rank is included
    // because the player takes it from that row.
    for (const Ref<LeaderboardPlayerSlot>& ref : m_BotSlotList)
        if (LeaderboardPlayerSlot* slot = ref.Get();
            slot && slot->m_Rank >= _NewPlayerRank && slot->m_Rank < _PastPlayerRank)
            overtaken.push_back(slot);
    std::sort(
        overtaken.begin(), overtaken.end(),
        [](const LeaderboardPlayerSlot* a, const LeaderboardPlayerSlot* b) { return a->m_Rank < b->m_Rank; });
    for (size_t j = 0; j < overtaken.size(); ++j) {
        LeaderboardPlayerSlot& slot = *overtaken[j];
        slot.UpdateMe(0, slot.m_Rank + 1);
        slot.GotToPosition(slot.m_PosYGoal - m_SlotOffset, 0.2f, float(j) * 0.02f);
    }
}

void LeaderBoard::UpdateAffichageRankCohort(int _RankCohortToShow, bool _hasFx)
{
    GameObject* popUp = m_RankCohortObject.Get();
    if (!popUp) return;
    popUp->SetActive(true);
    if (UIText* number = m_TextRankCohort.Get()) number->SetText(std::to_string(_RankCohortToShow));
    if (!_hasFx) return;
    // Several milestones can be passed in one update; ending the running pop keeps two tweens from
    // setting the scale at once.
    Tweens::Kill(*popUp);
    Tweens::Scale(*popUp, 1.0f, 0.1f).From(Vec3{1.2f, 1.2f, 1.2f}).SetEase(Ease::Linear);
    if (SoundManager* sound = SoundManager::Instance()) sound->playStepPassed();
}

void LeaderBoard::UpdateScoreToShow(int _ScoreToshow, int _RankToShow)
{
    if (LeaderboardPlayerSlot* player = m_PlayerSlot.Get()) player->UpdateMe(_ScoreToshow, _RankToShow);
}

Task LeaderBoard::FlyBalls(int count)
{
    for (int i = 0; i < count; ++i) {
        FlyBall();
        co_await wait(0.1);
    }
}

void LeaderBoard::FlyBall()
{
    GameObject* layer = m_BallPictoParent.Get();
    const WinView* win = m_WinView.Get();
    const LeaderboardPlayerSlot* player = m_PlayerSlot.Get();
    if (!layer || !m_BallPictoObject || !win || !player) return;
    GameObject& ball = engine().Instantiation(m_BallPictoObject, {}, 0, layer);
    ball.transform().SetLocalPosition(InBallLayer(CanvasPositionOf(win->m_TextScore)));
    ball.SetActive(true);
    // Two loops of 0.15 s take the child out and back within the 0.3 s flight, so the picture
    // bends while its parent moves in a straight line.
    if (GameObject* bend = ball.FindChild("N2"))
        Tweens::LocalMove(*bend, Vec3{100, 100, 0}, 0.15f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
    // The callback holds a Ref and checks it, since the ball may be gone by the time the flight
    // ends.
    Ref<GameObject> flying(ball);
    Tweens::LocalMove(ball, InBallLayer(CanvasPositionOf(player->m_TextScore)), 0.3f)
        .SetEase(Ease::Linear)
        .OnComplete([flying] {
            if (GameObject* o = flying.Get()) o->engine().Destroy(*o);
            if (SoundManager* sound = SoundManager::Instance()) sound->playBallCollected();
        });
}

// Undoes the layer's own placement, so a canvas point becomes a local position under
// m_BallPictoParent. Without a UIRect the point is passed on unchanged.
Vec3 LeaderBoard::InBallLayer(Vec2 canvasPoint) const
{
    const GameObject* layer = m_BallPictoParent.Get();
    const UIRect* rect = layer ? layer->GetComponent<UIRect>() : nullptr;
    const Vec2 local = rect ? rect->localToCanvas().Inverse().Apply(canvasPoint) : canvasPoint;
    return {local.x, local.y, 0};
}

} // namespace bc
