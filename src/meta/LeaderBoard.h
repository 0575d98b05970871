#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Engine.h"
#include "platform/tween/AnimationCurve.h"

#include <memory>
#include <string>
#include <vector>

namespace bc {

class LeaderboardManager;
class LeaderboardPlayerSlot;
class UIText;
class WinView;
struct FlagDesign;
struct LeaderboardContent;

/// The rows of the win screen's leaderboard and their climb: the player's row in the middle, the
/// simulated players above and below it sliding down past it, ball pictures flying into it, the
/// milestone pop-up.
class LeaderBoard : public SingletonMB<LeaderBoard> {
public:
    Ref<WinView> m_WinView;
    /// Builds a row (a LeaderboardPlayerSlot); simulated rows go under m_RowParent.
    Template m_PlayerSlotObject;
    Ref<GameObject> m_RowParent;
    /// Canvas units between two rows.
    float m_SlotOffset = 120;
    /// The board, shown once built.
    Ref<GameObject> m_LeaderboardObject;
    Ref<LeaderboardPlayerSlot> m_PlayerSlot;
    std::vector<Ref<LeaderboardPlayerSlot>> m_BotSlotList;
    Ref<LeaderboardManager> m_LeaderboardManager;
    /// A flying ball picture with a child "N2" that bends its path, made under m_BallPictoParent.
    Template m_BallPictoObject;
    Ref<GameObject> m_BallPictoParent;
    /// Flags of the rows whose country has none.
    std::vector<const FlagDesign*> m_FlagList;
    /// The container that scrolls the simulated rows.
    Ref<GameObject> m_N1;
    /// Shape of that scroll over its time.
    AnimationCurve m_BotsAnimationEasing = AnimationCurve::EaseInOut(0, 0, 1, 1);
    /// The milestone pop-up and its number.
    Ref<GameObject> m_RankCohortObject;
    Ref<UIText> m_TextRankCohort;

    /// Builds the board at the player's old rank: `_NbrBotsBefore` rows below (the next ranks), one
    /// row above per entry of `_RanksAbove` (nearest first), named from `_BotsNameList` (below first).
    void Create(int _PastRank, int _PastScore, int _NbrBotsBefore, const std::vector<int>& _RanksAbove,
                const std::vector<std::string>& _BotsNameList);
    /// The climb: balls fly for `_TimingBallCollect` s, the rows slide for `_TimingBots` s.
    void StartAnim(float _TimingBallCollect, int _PastRank, int _NewRank, float _TimingBots);
    /// The overtaken rows (new rank ≤ rank < past rank) drop one rank and one row.
    void UpdateBotRank(int _NewPlayerRank, int _PastPlayerRank);
    /// Shows the milestone pop-up with `_RankCohortToShow`; with the effect it pops and sounds.
    void UpdateAffichageRankCohort(int _RankCohortToShow, bool _hasFx);
    void UpdateScoreToShow(int _ScoreToshow, int _RankToShow);
    void StopAnim() {}

    /// Simulated rows between the player and the row that ends level with it: how far the rows slide.
    [[nodiscard]] int RowsToSlide(int _NewRank) const;
    /// Ball pictures for a ball time.
    [[nodiscard]] static int BallPictures(float _TimingBallCollect);

protected:
    void Awake() override;

private:
    Task FlyBalls(int count);
    Task DropOvertakenLater(float delay, int newRank, int pastRank);
    void FlyBall();
    [[nodiscard]] const FlagDesign* FlagFor(const std::string& pseudo) const;
    /// Where the flying balls are made, for a canvas point.
    [[nodiscard]] Vec3 InBallLayer(Vec2 canvasPoint) const;

    std::shared_ptr<const LeaderboardContent> m_content;
};

} // namespace bc
