/*
 * Builds a whole level from its data and the random generator. CreatLevel settles which data to
 * use, draws the number of steps and stacks them downwards from y = 0, then adds the background
 * and the starting balls. For each step CreateStep lays slides, borders and a bucket, and has
 * CreateWallPattern fill the space between with rows of gates and walls. Cells left empty are
 * collected per step, and first a missing multiplier, then a pair of teleporters, may be placed in
 * them. The order of the random draws is part of the result: adding, removing or moving one
 * changes the layout that follows from a given seed.
 */
#include "levelgen/LGS_Procedural.h"

#include "core/Cohort.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/Progression.h"
#include "core/RemoteConfigLoader.h"
#include "gameplay/BallManager.h"
#include "gameplay/BreakableWall.h"
#include "gameplay/Bumper.h"
#include "gameplay/Deletable.h"
#include "gameplay/Movable.h"
#include "gameplay/Multiplicator.h"
#include "gameplay/Obstacle.h"
#include "gameplay/Oscillate.h"
#include "gameplay/SpinningBlades.h"
#include "gameplay/Teleporter.h"
#include "levelgen/LevelStep.h"
#include "levelgen/LevelVariety.h"
#include "levelgen/PatternWall.h"
#include "meta/ThemeMaterial.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "player/BallBucket.h"
#include "player/FinalBallBucket.h"

#include <algorithm>
#include <cmath>

namespace bc {

namespace {

/// A draw: a uniform real in 0..1 from the engine generator.
float Draw()
{
    return Random::Range(0.0f, 1.0f);
}

/// A uniform integer in min..max, both included.
int DrawInclusive(int min, int max)
{
    // The integer Range excludes its upper bound, hence the + 1: 2..4 is asked for as Range(2, 5).
    return Random::Range(min, max + 1);
}

/// Degrees that turn the up direction (0, 1) onto `direction`.
float UpRotation(Vec2 direction)
{
    // Angles grow counter-clockwise, so a direction to the right, (1, 0), gives -90 and one to the
    // left gives 90.
    return std::atan2(-direction.x, direction.y) * kRad2Deg;
}

} // namespace

LGS_Procedural::LGS_Procedural(LevelManager& _Manager, std::shared_ptr<const LevelData> _LevelData,
                               std::shared_ptr<const LevelPrefabConfig> _PrefabConfig,
                               std::shared_ptr<const LevelGlobalInfoConfig> _LevelGlobalInfoConfig,
                               std::shared_ptr<const LevelLocalInfoConfig> _LevelLocalInfoConfig)
    : m_Manager(_Manager), m_levelData(std::move(_LevelData)), m_PrefabConfig(std::move(_PrefabConfig)),
      m_LevelGlobalInfoConfig(std::move(_LevelGlobalInfoConfig)),
      m_LevelLocalInfoConfig(std::move(_LevelLocalInfoConfig))
{
    // Later code reads the local config without a null test, so a missing one is replaced by its
    // defaults here. The level data and the other two configs get no such replacement and must not
    // be null.
    if (!m_LevelLocalInfoConfig) m_LevelLocalInfoConfig = std::make_shared<LevelLocalInfoConfig>();
}

// Chooses the data the level is really built from, then seeds the generator. Regular data reused
// for a level other than its designed one is swapped for the data of the designed level; special
// and bonus data are grown alongside that regular level. Data found in none of these places stays
// as it is.
void LGS_Procedural::FitToLevel(int level)
{
    const auto& regular = m_Manager.m_allPlayableLevel;
    const auto& special = m_Manager.m_specialLevel;
    const int designed = LevelVariety::DesignedLevel(level);
    // The search compares shared pointers, so data counts as regular or recurring by identity: a
    // copy with equal contents would not be recognised.
    const bool isRegular = std::find(regular.begin(), regular.end(), m_levelData) != regular.end();
    const bool isRecurring = std::find(special.begin(), special.end(), m_levelData) != special.end() ||
                             m_levelData == m_Manager.m_bonusLevelData ||
                             m_levelData == m_Manager.m_specialLevel2;
    if (isRegular && designed != level) {
        if (auto replayed = LevelVariety::RegularFor(regular, designed)) m_levelData = std::move(replayed);
    } else if (isRecurring) {
        if (auto alongside = LevelVariety::RegularFor(regular, designed))
            m_levelData = LevelVariety::Grown(m_levelData, *alongside);
    }
    // Seeding comes before the first layout draw. The seed mixes one number from the generator's
    // current state with the level, and the draws that follow continue from it.
    Random::InitState(LevelVariety::LayoutSeed(Random::NextU32(), level));
}

LevelInfo LGS_Procedural::CreatLevel()
{
    // This has to run before anything is read from m_levelData, since it may replace the data; the
    // sizes copied below would otherwise belong to another level.
    FitToLevel(Progression::Level());
    // The count lasts for the whole level, not for a step, which is what limits a level to one
    // prize wall.
    numberOfRewardWalls = 0;
    LevelInfo info;
    m_widthLevel = m_levelData->Width;
    m_heightBystep = m_levelData->HeightByStep;
    m_heightTopGap = m_levelData->HeightTopGap;
    m_heightBottomGap = m_levelData->HeightBottomGap;

    m_numberOfStep = DrawInclusive(m_levelData->NbrStep.Min, m_levelData->NbrStep.Max);
    info.NumberOfStep = m_numberOfStep;
    const float h = StepHeight();
    const int n = m_numberOfStep;

    GameObject& clickMask = m_Manager.Instantiation(m_PrefabConfig->m_ClickMask, {}, 0, nullptr);
    clickMask.transform().SetLocalScale({100, h * float(n) + 100, 1});

    GameManager* gm = GameManager::Instance();
    if (gm) {
        gm->m_LevelStepList.clear();
        gm->m_BallBucketList.clear();
    }
    GameObject& level = m_Manager.engine().CreateObject("Level");

    const PitStopConfig& pitStop = RemoteConfigLoader::PitStopConfig;
    // Cleared so that a bucket of an earlier level cannot be taken for this one's. The first
    // CreateStep sets it; with no steps it stays null and the error below is logged.
    m_firstBucket = nullptr;
    for (int k = 0; k < n; ++k) {
        // Pit stops are possible on the first two steps, each under its own setting.
        const bool addPitStop =
            pitStop.Enabled && ((k == 0 && pitStop.ShowOnFirst) || (k == 1 && pitStop.ShowOnSecond));
        CreateStep(k, k == n - 1, level, addPitStop);
    }
    GameObject* firstBucket = m_firstBucket.Get();

    // The background's height is its distance below zero. With 3 steps, a top gap of 5 and a step
    // height of 40 it is placed at -3 * 50 - 100 = -250 and scaled to 250.
    const float backgroundY = -float(n) * (2 * m_heightTopGap + m_heightBystep) - 100;
    GameObject& fond = m_Manager.Instantiation(m_PrefabConfig->m_Fond, {0, backgroundY, 0.75f}, 0, nullptr);
    fond.transform().SetLocalScale({m_widthLevel, -backgroundY, 1});
    ApplyThemeMaterial(fond, ThemeMaterial::DecorFond);

    // The first bucket is set to receive before the starting balls are requested above it.
    if (firstBucket)
        if (BallBucket* b = firstBucket->GetComponentInChildren<BallBucket>(true)) b->m_IsReceiving = true;
    if (gm) gm->NbActiveBall = 0;

    if (firstBucket) {
        const Vec3 bucketPosition = firstBucket->transform().position();
        // The balls are requested in a loose column: with a radius of 0.3 they start 1, 1.3, 1.6
        // and so on above the bucket, each shifted sideways by up to half a unit.
        for (int i = 0; i < m_LevelGlobalInfoConfig->m_NbrFirstBalls; ++i) {
            const float r = Random::Range(-0.5f, 0.5f);
            if (BallManager* balls = BallManager::Instance())
                balls->RequestBall(BallRequest(
                    bucketPosition + Vec3(r, m_LevelGlobalInfoConfig->m_RadiusBall * float(i) + 1, 0)));
        }
    } else {
        Log::Error("LGS_Procedural: the level has no step, so no first bucket");
    }

    if (gm) gm->UpdateGoal(m_LevelGlobalInfoConfig->m_NbrFirstBalls);
    return info;
}

// Builds one step and registers it with the game. A step is a band of StepHeight() units: at a
// height of 50, step 2 reaches from -100 down to -150. The order inside matters: the slides must
// exist before the ending receives them, and the wall pattern before its obstacles are searched
// for interactive ones.
LevelStep& LGS_Procedural::CreateStep(int _stepID, bool _isLastStep, GameObject& _level, bool addPitStop)
{
    GameObject& stepObject = m_Manager.Instantiation(m_PrefabConfig->m_LevelStepObject, {}, 0, &_level);
    // The step object may come without a LevelStep component; one is then added, so the rest of
    // the method can rely on it.
    LevelStep* found = stepObject.GetComponent<LevelStep>();
    LevelStep& step = found ? *found : stepObject.AddComponent<LevelStep>();
    const float h = StepHeight();
    step.m_PosYMax = -float(_stepID) * h;
    step.m_PosYMin = step.m_PosYMax - h;

    // Emptied for each step, so that a last step built without slides hands the ending empty
    // references instead of the slides of the step above.
    m_lastSlides = {};
    if (!(IsCohort(CohortNames::BreakableWallEnding) && _isLastStep)) {
        GameObject& right = CreateGlissiere(+1, step);
        GameObject& left = CreateGlissiere(-1, step);
        m_lastSlides = {Ref<GameObject>(right), Ref<GameObject>(left)};
    }

    CreateBorder(-1, step, false);
    CreateBorder(+1, step, addPitStop);

    // From the second step on, the bucket stands at the top of its step, exactly where the slides
    // of the step above come down. The first step has none above it, and its bucket hangs 12 units
    // lower.
    float bucketY = step.m_PosYMax;
    if (_stepID > 0) {
        m_Manager.Instantiation(m_PrefabConfig->m_BallShrinkerPrefab, {0, step.m_PosYMax + 3, 0}, 0,
                                &stepObject);
        if (!IsCohort(CohortNames::PreviousVersion))
            m_Manager.Instantiation(m_PrefabConfig->m_DestroyLostBall, {0, step.m_PosYMax - 5, 0}, 0,
                                    nullptr);
    } else {
        bucketY = step.m_PosYMax - 12;
    }

    GameObject& bucket = CreateBucket({0, bucketY, 0}, step);
    if (_stepID == 0) m_firstBucket = Ref<GameObject>(bucket);
    if (GameManager* gm = GameManager::Instance())
        if (BallBucket* b = bucket.GetComponentInChildren<BallBucket>(true))
            gm->m_BallBucketList.emplace_back(b);

    // The rows keep clear of the bucket above and the slides below. For a step from 0 to -50 with
    // a top gap of 10 and a bottom gap of 8 they get the range from -13 down to -40.
    m_levelPatternEmptySlotList.clear();
    CreateWallPattern(step.m_PosYMin + m_heightBottomGap + 2, step.m_PosYMax - m_heightTopGap - 3, _stepID,
                      step);

    // This searches the step's children, so it must follow the wall pattern that creates them.
    if (RemoteConfigLoader::InteractiveObstacleConfig.IsEnabledAndGameCountIsEnough())
        SetUpInteractiveObstacles(step, _stepID);

    if (_isLastStep) {
        const bool pachinko = RemoteConfigLoader::PachinkoEndingConfig.UsePachinkoEnding;
        m_Manager.EndingType = pachinko ? "Pachinko" : "Normal";
        const Template& endingTemplate =
            pachinko ? m_PrefabConfig->m_PachinkoEnding : m_PrefabConfig->m_FinalBucketObject;
        GameObject& ending = m_Manager.Instantiation(endingTemplate, {0, step.m_PosYMin, 0}, 0, &stepObject);
        // The ending receives the slides of this very step, as it stands where they come down. The
        // manager's reference is updated only if the ending has a FinalBallBucket.
        if (FinalBallBucket* final = ending.GetComponentInChildren<FinalBallBucket>(true)) {
            final->Init(m_LevelGlobalInfoConfig->m_LargeurBucket, m_LevelGlobalInfoConfig->m_HauteurBucket,
                        m_lastSlides);
            m_Manager.FinalBallBucket = Ref<FinalBallBucket>(final);
        }
        m_Manager.Instantiation(m_PrefabConfig->m_BallShrinkerPrefab, {0, step.m_PosYMin + 3, 0}, 0,
                                &stepObject);
    }

    if (GameManager* gm = GameManager::Instance()) gm->AddLevelStep(step);
    return step;
}

// Tells the deletable and movable obstacles under the step which step they belong to, and makes
// some of the deletable ones really deletable. Bumpers and breakable walls are created without the
// step as parent, so this search does not reach them through it.
void LGS_Procedural::SetUpInteractiveObstacles(LevelStep& step, int stepID)
{
    std::vector<Deletable*> deletables;
    step.gameObject().GetComponentsInChildren(deletables, true);
    for (Deletable* d : deletables)
        d->m_Step = stepID;
    const int maxDeletable = RemoteConfigLoader::InteractiveObstacleConfig.MaxNumberDeletable;
    // Each pick is taken out of the list, so no obstacle is chosen twice. The loop ends at the
    // configured number or when the candidates run out, whichever comes first.
    for (int made = 0; made < maxDeletable && !deletables.empty(); ++made) {
        const int pick = Random::Range(0, int(deletables.size()));
        deletables[size_t(pick)]->SetDeletable(true);
        deletables.erase(deletables.begin() + pick);
    }
    std::vector<Movable*> movables;
    step.gameObject().GetComponentsInChildren(movables, true);
    for (Movable* m : movables)
        m->m_Step = stepID;
}

// Lays one side of the funnel, from just outside the bucket's edge up to the side wall. With a
// width of 20, a bucket of 4 and a bottom gap of 6, the right slide runs from x = 2.1 to x = 10
// while rising 6: a length of about 9.92, turned by about -53 degrees.
GameObject& LGS_Procedural::CreateGlissiere(int _sign, LevelStep& _levelStep)
{
    const float sign = float(_sign);
    const Vec3 start{sign * (0.1f + m_LevelGlobalInfoConfig->m_LargeurBucket * 0.5f), _levelStep.m_PosYMin,
                     0};
    const Vec3 end{sign * m_widthLevel * 0.5f, _levelStep.m_PosYMin + m_heightBottomGap, 0};
    GameObject& slide =
        m_Manager.Instantiation(m_PrefabConfig->m_Glisiere, start, 0, &_levelStep.gameObject());
    ApplyThemeMaterial(slide, ThemeMaterial::Wall);
    const Vec2 d = (end - start).xy();
    // The length goes into the y scale because UpRotation turns the slide's y axis along its
    // course. The sign in x mirrors one slide against the other.
    slide.transform().SetLocalScale({-sign, d.Length(), 1});
    slide.transform().SetRotation(UpRotation(d));
    return slide;
}

GameObject& LGS_Procedural::CreateBorder(int _sign, LevelStep& _levelStep, bool addPitStop)
{
    const Vec3 at{float(_sign) * m_widthLevel * 0.5f, _levelStep.m_PosYMin, 0};
    GameObject& wall = m_Manager.Instantiation(m_PrefabConfig->m_Wall, at, 0, &_levelStep.gameObject());
    // Half a turn about the vertical axis mirrors the right wall onto the outer side.
    wall.transform().SetLocalScale({_sign > 0 ? -1.0f : 1.0f, StepHeight(), 1});
    ApplyThemeMaterial(wall, ThemeMaterial::Wall);
    // The fixed offset of -1.25 points into the field from the right wall; from the left one it
    // would point outside, so the caller passes false there.
    if (addPitStop)
        m_Manager.Instantiation(m_PrefabConfig->m_pitStopObject, at + Vec3(-1.25f, 22, -1), 0,
                                &_levelStep.gameObject());
    return wall;
}

GameObject& LGS_Procedural::CreateBucket(Vec3 _pos, LevelStep& _master)
{
    GameObject& bucket =
        m_Manager.Instantiation(m_PrefabConfig->m_BucketObject, _pos, 0, &_master.gameObject());
    if (BallBucket* b = bucket.GetComponentInChildren<BallBucket>(true))
        b->Init(m_LevelGlobalInfoConfig->m_LargeurBucket, m_LevelGlobalInfoConfig->m_HauteurBucket);
    return bucket;
}

// Fills the step's range with rows, top to bottom. A row is either one moving gate or a line of
// fixed cells divided by vertical walls; the gap below it, except under the last row, gets slanted
// walls or a special zone. Two repairs or extras follow, both using the cells that stayed empty.
void LGS_Procedural::CreateWallPattern(float _posMin, float _posMax, int _stepID, LevelStep& _levelStep)
{
    const LevelData& d = *m_levelData;
    const int rows = DrawInclusive(d.NbrLine.Min, d.NbrLine.Max);
    const int columns = DrawInclusive(d.NbrColumn.Min, d.NbrColumn.Max);
    m_nbrSubCreatedInThisStep = 0;
    m_nbrMysteryCreatedInThisStep = 0;
    m_levelPatternEmptySlotList.clear();
    const bool previousVersion = IsCohort(CohortNames::PreviousVersion);

    if (rows > 0) {
        const float rho = m_LevelLocalInfoConfig->m_RatioHauteurMultiplicateurBifurcetion;
        const float wallWidth = m_LevelLocalInfoConfig->m_widthPatternWall;
        const float w = d.Width;
        // Solves for the gap so that the rows, each `rho` gaps high, and the gaps between them
        // fill the range exactly. A range of 32 with 3 rows and a ratio of 2 gives 32 / (6 + 2) =
        // 4: rows of 8, gaps of 4, a pitch of 12.
        const float gap = (_posMax - _posMin) / (rho * float(rows) + float(rows - 1));
        const float rowHeight = rho * gap;
        const float pitch = gap + rowHeight;
        std::vector<float> separators;
        // These are the inner column borders: 4 columns on a width of 20 give -5, 0 and 5. With
        // fewer than two columns there are none.
        for (int j = 0; j + 2 <= columns; ++j)
            separators.push_back(-w / 2 + float(j + 1) * w / float(columns));
        const bool interactive =
            RemoteConfigLoader::InteractiveObstacleConfig.IsEnabledAndGameCountIsEnough();
        const float movableRatio =
            interactive ? RemoteConfigLoader::InteractiveObstacleConfig.MovableRatio : 0.0f;

        for (int i = 0; i < rows; ++i) {
            // The first row stays fixed, so it offers cells to CreatObstacle. If both draws
            // succeed, oscillating wins over movable.
            bool oscillating = false, movable = false;
            if (i > 0) oscillating = Draw() < d.RatioOscillate;
            if (i > 0 && interactive) movable = Draw() < movableRatio;
            const float top = _posMax - pitch * float(i);
            const float bottom = top - rowHeight;

            // The walls are drawn for moving rows too, although none are built there: the slanted
            // walls below still start from these borders.
            std::vector<int> walls;
            for (int j = 0; j < int(separators.size()); ++j) {
                if (!(Draw() < d.RatioVerticalWall)) continue;
                walls.push_back(j);
                if (!oscillating && !movable)
                    CreatePatternWall({separators[size_t(j)], bottom, 0}, {separators[size_t(j)], top, 0},
                                      wallWidth, _levelStep);
            }

            if (oscillating) {
                CreateObstacleOscillate(bottom, top, _stepID > 0, _levelStep);
            } else if (movable) {
                CreateObstacleMovable(bottom, top, _stepID > 0, _levelStep);
            } else {
                // The borders were collected from left to right, so the limits are already sorted.
                // Walls at -5 and 5 on a width of 20 give -10, -5, 5, 10, hence three cells.
                std::vector<float> limits{-w / 2};
                for (int j : walls)
                    limits.push_back(separators[size_t(j)]);
                limits.push_back(w / 2);
                // Bumpers are limited to the lowest row, and the level data can keep them out of
                // the first step altogether.
                const bool bumperAllowed = i == rows - 1 && (_stepID != 0 || !d.DontPutBumperOnFirstStep);
                CreatObstacle(bottom, top, _posMax, limits, _stepID > 0, bumperAllowed, !previousVersion,
                              _levelStep, i == 0);
            }

            if (i < rows - 1) {
                bool special = false;
                if (!previousVersion) {
                    // The value is drawn before the row count is tested, so patterns with more
                    // rows use it up as well. As there must also be a row below, a special zone
                    // appears in patterns of exactly two rows.
                    const float various = Draw();
                    if (rows <= 2 && various < d.RatioVariousBifurcation) {
                        special = true;
                        if (Draw() <= d.RatioPatchinko)
                            CreatePatchinkoZone(bottom - gap, bottom, wallWidth, columns, columns - 1,
                                                _levelStep);
                        else
                            CreateSpinnningBlades(bottom - gap, bottom, _levelStep);
                    }
                }
                if (!special) {
                    // Each target must lie to the right of the previous one, so the slanted walls
                    // neither cross nor meet at their lower ends. With borders 0, 1 and 2, if the
                    // wall from 0 goes to 1, the one from 1 can only go to 2, and the one from 2
                    // is then left out.
                    int lastTarget = -1;
                    for (int s : walls) {
                        if (!(Draw() < d.RatioBifurcation)) continue;
                        std::vector<int> candidates;
                        if (lastTarget < s) candidates.push_back(s);
                        if (s != 0 && lastTarget < s - 1) candidates.push_back(s - 1);
                        // The last border has index columns - 2; the test keeps the target inside
                        // the list.
                        if (s != columns - 2 && lastTarget < s + 1) candidates.push_back(s + 1);
                        if (candidates.empty()) continue;
                        const int t = candidates[size_t(Random::Range(0, int(candidates.size())))];
                        lastTarget = t;
                        CreatePatternWall({separators[size_t(s)], bottom, 0},
                                          {separators[size_t(t)], bottom - gap, 0}, wallWidth, _levelStep);
                    }
                }
            }
        }
    }

    // Comes after all the rows, when the gates and the empty cells are known, and before the
    // teleporters, which could otherwise take the cell the multiplier needs.
    if (rows > 0) EnsureReachableMultiplier(_levelStep);

    if (!previousVersion) {
        const float teleport = Draw();
        if (teleport < d.RatioTeleporter && m_levelPatternEmptySlotList.size() > 1)
            CreateTeleporter(_levelStep);
    }
}

// Goes through the cells between neighbouring limits from left to right and leaves each empty or
// puts one obstacle in it. A cell not claimed by a breakable wall, a subtracting gate or a bumper
// receives a multiplier. `keepOneOpen` ensures that at least one cell under the bucket's travel
// ends up empty or multiplying.
void LGS_Procedural::CreatObstacle(float _posYMin, float _posYMax, float _posYMaxStep,
                                   const std::vector<float>& _positionXLimitList, bool canPutSub,
                                   bool canPutBumper, bool canPutBreakableWall, LevelStep& _levelStep,
                                   bool keepOneOpen)
{
    if (_positionXLimitList.size() < 2) return;
    // A first row closed under the whole travel leaves no cell for a step's missing multiplier.
    const Vec2 travel = PourTravel();
    // Finds the rightmost cell that overlaps the travel, the last chance to keep one open. With
    // limits -10, -5, 5, 10 and a travel of -4 to 4 it is the middle cell.
    size_t lastUnderTravel = 0;
    for (size_t c = 0; c + 1 < _positionXLimitList.size(); ++c)
        if (_positionXLimitList[c] < travel.y && _positionXLimitList[c + 1] > travel.x) lastUnderTravel = c;
    bool openUnderTravel = false;
    const LevelData& d = *m_levelData;
    int budget = d.NbrMaxObstacleByLine;
    const float y = (_posYMin + _posYMax) / 2;
    const float h = (_posYMax - _posYMin) * 0.4f;
    // Cells at least this wide take a plain multiplier or stay empty: a subtracting gate,
    // breakable wall or bumper across most of the field would be hard to avoid.
    const float narrow = 0.66f * d.Width;
    const bool previousVersion = IsCohort(CohortNames::PreviousVersion);
    bool breakableAllowed = canPutBreakableWall;
    bool bumperAllowed = canPutBumper;

    for (size_t c = 0; c + 1 < _positionXLimitList.size(); ++c) {
        const float a = _positionXLimitList[c];
        const float b = _positionXLimitList[c + 1];
        const float w = b - a;
        const float x = (a + b) / 2;

        const bool underTravel = a < travel.y && b > travel.x;
        // Once the row's budget is spent nothing more is drawn here, and the remaining cells are
        // recorded as empty.
        const bool occupied = budget > 0 && Draw() < d.RatioObstacle;
        if (!occupied) {
            m_levelPatternEmptySlotList.emplace_back(Vec3{x, y, 0}, Vec2{w, h});
            openUnderTravel = openUnderTravel || underTravel;
            continue;
        }
        // True when this is the last cell under the travel and the ones before it were all closed.
        // It rules out the subtracting gate, the breakable wall and the bumper, which leaves the
        // multiplier.
        const bool mustMultiply = keepOneOpen && c == lastUnderTravel && !openUnderTravel;

        bool mystery = false;
        if (!previousVersion && m_nbrMysteryCreatedInThisStep < d.NbrMaxMysteryByStep) {
            if (Draw() < d.RatioMystery && w < narrow) {
                mystery = true;
                ++m_nbrMysteryCreatedInThisStep;
            }
        }

        bool subtract = false;
        // The draw stands first, so it is used up even where a subtracting gate is not allowed. A
        // breakable wall can only replace a gate that passed this whole test, so `canPutSub`
        // governs both; the wall does not count towards the limit of subtracting gates.
        if (Draw() < d.RatioSubstractor && canPutSub && m_nbrSubCreatedInThisStep < d.NbrMaxSubByStep &&
            w < narrow && !mustMultiply) {
            if (breakableAllowed) {
                if (Draw() < d.RatioBreakableWall && w > 3 && w < 10) {
                    PlaceBreakableWall(x, y, w);
                    breakableAllowed = false;
                    --budget;
                    continue;
                }
            }
            subtract = true;
            ++m_nbrSubCreatedInThisStep;
        } else if (bumperAllowed) {
            if (Draw() < d.RatioBumper && w < narrow && !mustMultiply) {
                CreateBumper(x, y, w, h, _posYMaxStep, mystery);
                // Cleared after use: a row gets one bumper at most.
                bumperAllowed = false;
                --budget;
                continue;
            }
        }

        const Template& gateTemplate =
            subtract ? m_PrefabConfig->m_substractorPrefab : m_PrefabConfig->m_multiplicatorPrefab;
        GameObject& gate = m_Manager.Instantiation(gateTemplate, {x, y, 0}, 0, &_levelStep.gameObject());
        if (Obstacle* obstacle = gate.GetComponent<Obstacle>()) obstacle->Init(w, h, m_levelData, mystery);
        openUnderTravel = openUnderTravel || (underTravel && !subtract);
        --budget;
    }
}

// Returns the left limit in x and the right limit in y.
Vec2 LGS_Procedural::PourTravel() const
{
    // The limits the player's controller puts on the bucket at the start of a game.
    return LevelManager::BucketTravel(m_levelData->Width, m_Manager.m_LargeurBucket);
}

// Tells whether some multiplier can be hit from the bucket's travel. A fixed gate counts if its
// width overlaps the travel: one at 6 with a half width of 2 starts at 4 and is reachable with a
// limit of 5. Merely touching the limit is not enough.
bool LGS_Procedural::HasReachableMultiplier(LevelStep& _levelStep) const
{
    const Vec2 travel = PourTravel();
    std::vector<Multiplicator*> gates;
    _levelStep.gameObject().GetComponentsInChildren(gates, true);
    for (const Multiplicator* gate : gates) {
        if (gate->gameObject().IsDestroyed()) continue;
        // A gate that oscillates or can be moved counts wherever it stands now, as its present
        // position does not settle what it can reach.
        if (gate->m_oscillateComp || gate->m_movableComp) return true;
        const float x = gate->transform().position().x;
        const float half = gate->Size().x / 2;
        if (x + half > travel.x && x - half < travel.y) return true;
    }
    return false;
}

// Returns true if a gate was added. False means either that none was needed or that no empty cell
// lies under the travel.
bool LGS_Procedural::EnsureReachableMultiplier(LevelStep& _levelStep)
{
    // The rows are drawn cell by cell, so a step can come out with nothing but empty cells,
    // subtracting gates and walls where the bucket can pour: such a level is lost whatever the
    // player does. One gate of the smallest factor is the least change that gives the aim a purpose.
    if (HasReachableMultiplier(_levelStep)) return false;
    const Vec2 travel = PourTravel();
    const float middle = (travel.x + travel.y) / 2;
    auto best = m_levelPatternEmptySlotList.end();
    for (auto it = m_levelPatternEmptySlotList.begin(); it != m_levelPatternEmptySlotList.end(); ++it) {
        const float x = it->m_Position.x, half = it->m_Size.x / 2;
        if (x + half <= travel.x || x - half >= travel.y) continue;
        // Prefers the highest cell and, within a row, the one nearest the middle of the travel.
        // The tolerance treats cells of one row as equally high despite rounding. Among cells at
        // (-7, -15), (1, -15) and (0, -27) with the middle at 0, the second wins.
        if (best == m_levelPatternEmptySlotList.end() || it->m_Position.y > best->m_Position.y + 1e-3f ||
            (std::abs(it->m_Position.y - best->m_Position.y) <= 1e-3f &&
             std::abs(x - middle) < std::abs(best->m_Position.x - middle)))
            best = it;
    }
    if (best == m_levelPatternEmptySlotList.end()) return false;
    GameObject& gate = m_Manager.Instantiation(m_PrefabConfig->m_multiplicatorPrefab, best->m_Position, 0,
                                               &_levelStep.gameObject());
    if (Multiplicator* m = gate.GetComponent<Multiplicator>()) {
        m->Init(best->m_Size.x, best->m_Size.y, m_levelData, false);
        const auto& factors = m_levelData->MultiplicatorList;
        m->ForceInit(factors.empty() ? 2 : *std::min_element(factors.begin(), factors.end()));
    }
    // The cell is taken now and must not be offered to a teleporter. Erasing invalidates `best`,
    // so this has to follow its last use.
    m_levelPatternEmptySlotList.erase(best);
    return true;
}

PatternWall* LGS_Procedural::CreatePatternWall(Vec3 _posStart, Vec3 _posEnd, float _widthPatternWall,
                                               LevelStep& _levelStep)
{
    GameObject& object =
        m_Manager.Instantiation(m_PrefabConfig->m_PatternWall, _posStart, 0, &_levelStep.gameObject());
    PatternWall* wall = object.GetComponent<PatternWall>();
    if (wall) wall->Init(_posStart, _posEnd, _widthPatternWall);
    ApplyThemeMaterial(object, ThemeMaterial::Wall);
    return wall;
}

void LGS_Procedural::PlaceBreakableWall(float _posX, float _posY, float _widthWall)
{
    bool prize = false;
    const BreakableMysteryPrize& mysteryPrize = RemoteConfigLoader::MysteryPrize;
    // The chance is drawn only while the level has no prize wall yet; later walls are plain and
    // use no draw for it.
    if (numberOfRewardWalls == 0 && mysteryPrize.Enabled) prize = Draw() < mysteryPrize.ShowChance;
    if (prize) {
        ++numberOfRewardWalls;
        CreateBreakableMystery(_posX, _posY, _widthWall);
    } else {
        CreateBreakableWall(_posX, _posY, _widthWall);
    }
}

void LGS_Procedural::CreateBreakableMystery(float _posX, float _posY, float _widthWall)
{
    CreateBreakable(_posX, _posY, _widthWall, true);
}

void LGS_Procedural::CreateBreakableWall(float _posX, float _posY, float _widthWall)
{
    CreateBreakable(_posX, _posY, _widthWall, false);
}

void LGS_Procedural::CreateBreakable(float _posX, float _posY, float _widthWall, bool hasReward)
{
    const std::vector<int>& goals = m_levelData->BreakableWallList;
    // An empty list gives a goal of 1 instead of an index out of range.
    const int goal = goals.empty() ? 1 : goals[size_t(Random::Range(0, int(goals.size())))];
    GameObject& object =
        m_Manager.Instantiation(m_PrefabConfig->m_BreakableWallObject, {_posX, _posY, 0}, 0, nullptr);
    if (BreakableWall* wall = object.GetComponent<BreakableWall>())
        wall->Init(goal, _widthWall, 1, hasReward);
}

void LGS_Procedural::CreateBumper(float _posX, float _posY, float _width, float _height, float _fieldTop,
                                  bool _isMystery)
{
    GameObject& object =
        m_Manager.Instantiation(m_PrefabConfig->m_bumperPrefab, {_posX, _posY, 0}, 0, nullptr);
    const float w = m_levelData->Width;
    // The two ranges describe a band 2 to 3 units above the top of the pattern and the middle 80
    // percent of the field's width: -8 to 8 on a width of 20.
    if (Bumper* bumper = object.GetComponent<Bumper>())
        bumper->Init(_width, _height, {_fieldTop + 2, _fieldTop + 3}, {-0.4f * w, 0.4f * w}, _isMystery);
}

void LGS_Procedural::CreateObstacleOscillate(float _posYMin, float _posYMax, bool _canBeSub,
                                             LevelStep& _levelStep)
{
    CreateMovingRow(m_PrefabConfig->m_multiplicatorOscillatePrefab, _posYMin, _posYMax, _canBeSub,
                    _levelStep);
}

void LGS_Procedural::CreateObstacleMovable(float _posYMin, float _posYMax, bool _canBeSub,
                                           LevelStep& _levelStep)
{
    // There is no movable subtracting template: a subtracting row oscillates instead.
    CreateMovingRow(m_PrefabConfig->m_multiplicatorMovablePrefab, _posYMin, _posYMax, _canBeSub, _levelStep);
}

// Puts a single gate in the whole row and shares the step's limit of subtracting gates with the
// fixed rows. It records no empty cells, so moving rows offer no place for teleporters or a
// missing multiplier.
void LGS_Procedural::CreateMovingRow(const Template& multiplyTemplate, float _posYMin, float _posYMax,
                                     bool _canBeSub, LevelStep& _levelStep)
{
    const LevelData& d = *m_levelData;
    // The gate is 4 wide, so its centre stays 2 units from the walls: on a width of 20 it lies
    // between -8 and 8.
    const float x = Random::Range(-1.0f, 1.0f) * (d.Width / 2 - 2);
    bool subtract = false;
    if (Draw() < d.RatioSubstractor && _canBeSub && m_nbrSubCreatedInThisStep < d.NbrMaxSubByStep) {
        subtract = true;
        ++m_nbrSubCreatedInThisStep;
    }
    const Template& gateTemplate = subtract ? m_PrefabConfig->m_substractorOscillatePrefab : multiplyTemplate;
    GameObject& gate =
        m_Manager.Instantiation(gateTemplate, {x, (_posYMin + _posYMax) / 2, 0}, 0, &_levelStep.gameObject());
    if (Obstacle* obstacle = gate.GetComponent<Obstacle>())
        obstacle->Init(4, 0.4f * (_posYMax - _posYMin), m_levelData, false);
}

// Sets three rows of poles, with `_nbrLine` poles in the middle row and one more in the outer two.
// With a width of 20, 4 columns and 3 poles, the middle row stands at -5, 0, 5 and the outer rows
// at -7.5, -2.5, 2.5, 7.5, so each pole faces a gap of the next row.
void LGS_Procedural::CreatePatchinkoZone(float _posYMin, float _posYMax, float _widthPole, int _nbrColumn,
                                         int _nbrLine, LevelStep& _levelStep)
{
    const float w = m_levelData->Width;
    // The zone keeps a margin at both ends: from -25 to -21 the rows stand at -24.2, -22.92 and
    // -21.64.
    const float y0 = _posYMin + 0.2f * (_posYMax - _posYMin);
    const float y1 = y0 + 0.8f * (_posYMax - y0);
    const float cell = w / float(_nbrColumn);
    auto pole = [&](float x, float y) {
        GameObject& p =
            m_Manager.Instantiation(m_PrefabConfig->m_PatchinkoPole, {x, y, 0}, 0, &_levelStep.gameObject());
        p.transform().SetLocalScale({_widthPole, _widthPole, 0.6f});
    };
    for (int i = 0; i < 3; ++i) {
        const float y = y0 + (y1 - y0) * float(i) / 2;
        const float shift = i == 1 ? 0.0f : cell / 2;
        float last = 0;
        for (int j = 0; j < _nbrLine; ++j) {
            // A single pole per row has no spacing to spread over: it stands at the first place.
            const float spread = _nbrLine > 1 ? (w - 2 * cell) * float(j) / float(_nbrLine - 1) : 0.0f;
            last = (cell - w / 2) + spread - shift;
            pole(last, y);
        }
        // The outer rows are shifted half a cell to the left; the extra pole closes the opening
        // this leaves on the right.
        if (shift != 0 && _nbrLine > 0) pole(last + cell, y);
    }
}

void LGS_Procedural::CreateSpinnningBlades(float _posYMin, float _posYMax, LevelStep& _levelStep)
{
    // Three blades share the width less 0.6 at each wall. A width of 19.2 gives blades of 5.8
    // centred at -6.1, 0 and 6.1, with 0.3 between neighbours so that they do not touch.
    const float a = m_levelData->Width - 1.2f;
    const float blade = a / 3 - 0.2f;
    const float x0 = blade / 2 - a / 2;
    const float y = (_posYMin + _posYMax) / 2;
    for (int i = 0; i < 3; ++i) {
        const float x = x0 + (-2 * x0) * float(i) / 2;
        GameObject& object =
            m_Manager.Instantiation(m_PrefabConfig->m_SpinningBlades, {x, y, 0}, 0, &_levelStep.gameObject());
        if (SpinningBlades* blades = object.GetComponent<SpinningBlades>())
            blades->Init(blade, m_LevelLocalInfoConfig->m_widthPatternWall);
    }
}

void LGS_Procedural::CreateTeleporter(LevelStep& _levelStep)
{
    // The candidates point into the slot list, which must not change until both teleporters are
    // set up.
    std::vector<const LevelPatternEmptySlot*> candidates;
    for (const auto& slot : m_levelPatternEmptySlotList)
        if (slot.m_Size.x < 0.66f * m_levelData->Width) candidates.push_back(&slot);
    // The caller counted the cells of every width; after leaving out the wide ones there may be
    // fewer than two.
    if (candidates.size() <= 1) return;
    const size_t first = size_t(Random::Range(0, int(candidates.size())));
    const LevelPatternEmptySlot* a = candidates[first];
    // Taking the first choice out ensures that the pair stands in two different cells.
    candidates.erase(candidates.begin() + long(first));
    const LevelPatternEmptySlot* b = candidates[size_t(Random::Range(0, int(candidates.size())))];
    GameObject& oa = m_Manager.Instantiation(m_PrefabConfig->m_TeleporterObject, a->m_Position, 0,
                                             &_levelStep.gameObject());
    GameObject& ob = m_Manager.Instantiation(m_PrefabConfig->m_TeleporterObject, b->m_Position, 0,
                                             &_levelStep.gameObject());
    Teleporter* ta = oa.GetComponent<Teleporter>();
    Teleporter* tb = ob.GetComponent<Teleporter>();
    // Each Init needs the other teleporter, so both objects are created before either is linked.
    if (ta && tb) {
        ta->Init(a->m_Size, *tb);
        tb->Init(b->m_Size, *ta);
    }
}

} // namespace bc
