/*
 * Builds a section of the debug panel and carries out its commands. Awake calls Register, which
 * gives the panel lambdas that read the current state when called; value edits go to this object's
 * fields or to the settings store. Picking a cohort or a level number only changes a field here:
 * ApplyCohort or PlayLevel then passes it on and loads a scene. Many of the lambdas capture this,
 * so the section must not outlive the component; m_section holds its connection.
 */
#include "core/DebugOptions.h"

#include "core/DebugFunction.h"
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/Progression.h"
#include "core/SettingsKeys.h"
#include "platform/core/GameObject.h"
#include "platform/debug/DebugPanel.h"
#include "platform/render/Camera.h"
#include "platform/sdk/PublishingSdk.h"

#include <cstdio>

namespace bc {

namespace {
const char* StateName(GameStateList state)
{
    switch (state) {
    case GameStateList::playing:
        return "playing";
    case GameStateList::lose:
        return "lose";
    case GameStateList::win:
        return "win";
    case GameStateList::menu:
        return "menu";
    case GameStateList::paused:
        return "paused";
    }
    // Reached only by a value outside the cases above. With no default label, a compiler can warn
    // when a new state is left out of the switch.
    return "?";
}
} // namespace

void DebugOptions::Awake()
{
    Register();
}

void DebugOptions::SetABTestIndex(int index)
{
    m_ABTestIndex = index;
    const PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    // Without an SDK the list is empty, so no index fits and the cohort text stays as it was.
    const std::vector<std::string> names = sdk ? sdk->GetAbCohortNames() : std::vector<std::string>{};
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. With 12
    // names, 0 to 11 pass.
    if (index >= 0 && index < int(names.size())) SetCurrentCohort(names[size_t(index)]);
}

void DebugOptions::ApplyCohort()
{
    if (m_CurrentCohort.empty()) return;
    // The cohort is set before the load, so the start-up code already runs under it.
    if (PublishingSdk* sdk = engine().GetModule<PublishingSdk>()) sdk->SetPlayerCohort(m_CurrentCohort);
    engine().LoadScene("launcher_01");
}

void DebugOptions::RecreatLevel()
{
    engine().LoadScene("launcher_01");
}

void DebugOptions::PlayLevel(int level)
{
    // Stored before the load, since the scene builds whichever level number is stored.
    Progression::SetLevel(level);
    engine().LoadScene("game_01");
}

void DebugOptions::SetProbe(Ref<GameObject>& probe, const Template& tmpl, bool on)
{
    // The old probe goes first whether switching on or off, so switching on twice leaves one
    // probe, not two.
    if (GameObject* old = probe.Get()) engine().Destroy(*old);
    probe.Reset();
    if (!on || !tmpl) return;
    Vec3 at{};
    // Without a main camera the probe appears at the origin. With one, only x and y are taken: an
    // eye at (2, 5, -10) gives (2, 5, 0), on the plane z = 0.
    if (const Camera* camera = Camera::main()) {
        const Vec3 eye = camera->transform().position();
        at = {eye.x, eye.y, 0};
    }
    probe.Reset(&engine().Instantiation(tmpl, at));
}

void DebugOptions::Register()
{
    DebugPanel* panel = engine().GetModule<DebugPanel>();
    if (!panel) return;
    DebugSection s(kSection, 10);
    s.Header("A/B cohort");
    s.Choice(
         "ABTestIndex",
         [this] {
             const PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
             return sdk ? sdk->GetAbCohortNames() : std::vector<std::string>{};
         },
         [this] { return m_ABTestIndex; }, [this](int i) { SetABTestIndex(i); })
        .Hint("Picks CurrentCohort from the cohorts the SDK offers.");
    s.Text(
        "CurrentCohort", [this] { return m_CurrentCohort; },
        [this](const std::string& cohort) { SetCurrentCohort(cohort); });
    s.Button("ApplyCohort", [this] {
         ApplyCohort();
     }).Hint("Puts the player in CurrentCohort and starts again from the start-up scene.");
    s.Value("Cohort now", [this] {
        const PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
        const std::string cohort = sdk ? sdk->GetCohort() : std::string();
        return cohort.empty() ? std::string("(none)") : cohort;
    });
    s.Button("RecreatLevel", [this] {
         RecreatLevel();
     }).Hint("Starts again from the start-up scene: the remote configuration is read again.");

    s.Header("Level");
    s.Value("Now", [] {
        const GeneralManager* general = GeneralManager::Instance();
        const GameManager* game = GameManager::Instance();
        char buf[200];
        // m_CurrentStep counts from 0 and is -1 from entering the menu until the first step, so +
        // 1 shows step 0 before play and step 1 in the first step. A missing manager gives "-" or
        // zeros. snprintf cuts a longer text to 199 characters plus the terminator.
        std::snprintf(buf, sizeof buf, "level %d, %s, step %d of %d, score %d (goals %d / %d / %d)",
                      Progression::Level(), general ? StateName(general->m_GameState) : "-",
                      game ? game->m_CurrentStep + 1 : 0, game ? game->m_NbrStep : 0, GameManager::Score,
                      game ? game->m_GoalStar1 : 0, game ? game->m_GoalStar2 : 0,
                      game ? game->m_GoalStar3 : 0);
        return std::string(buf);
    });
    s.Int(
        "Level to play", [this] { return m_levelToPlay; }, [this](int level) { m_levelToPlay = level; }, 1,
        Progression::c_MaxLevel);
    s.Button("Play that level", [this] {
         PlayLevel(m_levelToPlay);
     }).Hint("Stores the level number and builds that level (the game scene is loaded again).");

    s.Header("Level controller tuning");
    // Stored under the keys the level controller's LoadSROption reads; the current values stand in
    // for keys not stored yet.
    auto storedInt = [](const char* key, int GameManager::*field) {
        return [key, field] {
            const GameManager* game = GameManager::Instance();
            return Prefs().GetInt(key, game ? game->*field : 0);
        };
    };
    auto storedFloat = [](const char* key, float GameManager::*field) {
        return [key, field] {
            const GameManager* game = GameManager::Instance();
            return Prefs().GetFloat(key, game ? game->*field : 0.0f);
        };
    };
    // An edit writes the store, not the GameManager's field, so the running level keeps its value
    // until LoadSROption reads the key. OnLevelCreated later sets m_NbrStep from the level's own
    // data again.
    s.Int(
        SettingsKeys::DebugNbrStep, storedInt(SettingsKeys::DebugNbrStep, &GameManager::m_NbrStep),
        [](int v) { Prefs().SetInt(SettingsKeys::DebugNbrStep, v); }, 1, 50);
    s.Float(
        SettingsKeys::DebugGoalRatioStar1,
        storedFloat(SettingsKeys::DebugGoalRatioStar1, &GameManager::m_GoalRatioStar1),
        [](float v) { Prefs().SetFloat(SettingsKeys::DebugGoalRatioStar1, v); }, 0, 1);
    s.Float(
        SettingsKeys::DebugGoalRatioStar2,
        storedFloat(SettingsKeys::DebugGoalRatioStar2, &GameManager::m_GoalRatioStar2),
        [](float v) { Prefs().SetFloat(SettingsKeys::DebugGoalRatioStar2, v); }, 0, 1);
    s.Float(
        SettingsKeys::DebugGoalRatioStar3,
        storedFloat(SettingsKeys::DebugGoalRatioStar3, &GameManager::m_GoalRatioStar3),
        [](float v) { Prefs().SetFloat(SettingsKeys::DebugGoalRatioStar3, v); }, 0, 1000);
    s.Float(
        SettingsKeys::DebugVitesseOscilatte,
        storedFloat(SettingsKeys::DebugVitesseOscilatte, &GameManager::m_VitesseOscilatte),
        [](float v) { Prefs().SetFloat(SettingsKeys::DebugVitesseOscilatte, v); }, 0, 20);
    s.Button("LoadSROption", [] {
         // Keys not stored yet leave their fields unchanged, because LoadSROption passes each
         // field's current value as the default.
         if (GameManager* game = GameManager::Instance()) game->LoadSROption();
     }).Hint("The level controller reads the five values above from the store now.");

    s.Header("Data");
    s.Button("ClearData",
             [this] {
                 // The work belongs to a DebugFunction on the same game object; without one the
                 // button does nothing.
                 if (DebugFunction* f = gameObject().GetComponent<DebugFunction>()) f->ClearData();
             })
        .Hint(
            "Erases the game's settings store (the SDK's own keys stay); the next start is a fresh install.");

    // The heading is left out when neither template is set, so no empty group shows.
    if (m_PoolDemo || m_BallLoadTest) s.Header("Probes");
    // The toggle keeps no flag of its own: it is on while the Ref still yields an object.
    if (m_PoolDemo)
        s.Toggle(
             "Pool demonstration", [this] { return m_poolDemo.Get() != nullptr; },
             [this](bool on) { SetProbe(m_poolDemo, m_PoolDemo, on); })
            .Hint("The name-keyed pool at work: 4 pooled objects rising from the middle of the view.");
    if (m_BallLoadTest)
        s.Toggle(
             "Ball-pool load test", [this] { return m_ballLoadTest.Get() != nullptr; },
             [this](bool on) { SetProbe(m_ballLoadTest, m_BallLoadTest, on); })
            .Hint("A pool of 200 balls dropped 20 units over a catcher every 0.05 s; the buckets count "
                  "them too, so the level's counts are spoilt.");
    // Added last, once all the rows are in, because the section is moved into the panel.
    m_section = panel->Add(std::move(s));
}

} // namespace bc
