/*
 * Checks when a game start is let through or withheld while the network is down, what the pop-up
 * then says, and which analytics events go out. Each test calls Start first, which writes the
 * remote configuration to a temporary file and registers the scene, then LoadGame, which builds
 * the controller; Gate, PopUp and General reach for objects that exist only after that. The
 * network module asks for the online flag through a callback, so a test can flip it at any point.
 * Sent events are read back from the SDK's own record.
 */
#include "player/FlightModeController.h"

#include "content/FlightModeTemplate.h"
#include "core/GeneralManager.h"
#include "core/NbrDePartie.h"
#include "platform/core/Log.h"
#include "platform/device/NetworkReachability.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "player/OfflinePopup.h"
#include "support/SdkTestSupport.h"
#include "views/Localization.h"
#include "views/LocalizationModule.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace bc {
namespace {

using test::RunFor;

// A game scene with the state machine and the offline gate, a switchable network and an SDK
// whose remote configuration the test writes; with a language, the shipped translations and a
// Localization speaking it.
class FlightModeTest : public ::testing::Test {
protected:
    // An empty language leaves out both the localization module and the scene's Localization
    // object and keeps texts null, so Shipped may only be called by a test that passed a language.
    void Start(const std::string& flightModeJson, double sdkInitDelay = 0, const std::string& language = {})
    {
        // The argument is pasted in as the value of FlightModeConfig, so it must be valid JSON by
        // itself. The file is held in a member because the SDK is handed its path and may start
        // long after this function returns.
        m_file = std::make_unique<test::TempFile>(".json", R"({"FlightModeConfig": )" + flightModeJson + "}");
        engine.AddModule<NetworkReachability>([this] { return online; });
        DesktopSdkOptions o = test::HeadlessSdkOptions();
        o.initDelay = sdkInitDelay;
        o.remoteConfigPath = m_file->Path();
        sdk = &test::AddSdk(engine, o);
        if (!language.empty()) {
            texts = LoadLocalizationPool(std::filesystem::path(BALLCASCADE_ASSETS_DIR) / "translations.json")
                        .pool;
            engine.AddModule<LocalizationModule>(texts, language);
        }
        // The lambda captures a copied flag, not the language parameter: it runs at each load of
        // the scene, when the arguments of Start are already gone.
        engine.RegisterScene("game_01", [localized = !language.empty()](Engine& e) {
            e.CreateObject("Managers").AddComponent<GeneralManager>();
            if (localized) e.CreateObject("Localization").AddComponent<Localization>();
            BuildFlightModeController(e);
        });
    }
    /// The shipped text of a key in a language, read from the file's dictionary itself.
    std::string Shipped(const std::string& code, const std::string& key) const
    {
        for (const LocalizationDictionaries& d : texts->localizationDictionaries)
            if (d.language == code)
                for (const SerializableDictionnary& entry : d.dictionaries)
                    if (entry.key == key) return entry.value;
        // A missing key fails the test here; a silent empty string could match a label that is
        // empty too.
        ADD_FAILURE() << key << " not shipped in " << code;
        return {};
    }
    UIText& Hint()
    {
        // Follows the pop-up's hierarchy by object name, so a renamed or moved child has to be
        // changed here as well.
        GameObject* hint = PopUp().gameObject().FindChild("Blocker")->FindChild("Panel")->FindChild("Hint");
        return *hint->GetComponent<UIText>();
    }
    void LoadGame()
    {
        engine.LoadSceneImmediate("game_01");
        // The new components get a frame to run before a test looks at them; with no SDK delay the
        // configuration is expected to be in place afterwards.
        engine.Frame(test::kFrame);
    }
    void PlayGames(int n)
    {
        // Reports the starts straight to the SDK, past GeneralManager, so neither the gate nor the
        // game state takes part. This raises the count that the gate compares with AllowedGames.
        for (int i = 0; i < n; ++i)
            sdk->SendGameStarted("1");
    }
    FlightModeController& Gate() { return *FlightModeController::Instance.Get(); }
    OfflinePopup& PopUp() { return *Gate()._popUpText.Get(); }
    GeneralManager& General() { return *GeneralManager::Instance(); }
    int EventsNamed(const std::string& name) const
    {
        // Counts over the whole record since the SDK was added, so a second showing gives 2, not
        // 1.
        int n = 0;
        for (const auto& e : sdk->Events())
            n += e.name == name;
        return n;
    }

    Engine engine;
    DesktopPublishingSdk* sdk = nullptr;
    std::shared_ptr<const LocalizationPool> texts;
    bool online = true;

private:
    std::unique_ptr<test::TempFile> m_file;
};

// The last field is the expected result. It is true in the cases below exactly when the gate is
// enabled, the pop-up allowed, the network down and gamesPlayed at least allowedGames: with 3
// allowed, 2 played passes and 3 played blocks.
struct GateCase {
    bool enabled;
    int allowedGames;
    int gamesPlayed;
    bool usePopUp;
    bool online;
    bool blocked;
};

// GoogleTest finds this overload by argument-dependent lookup and names a failing case with it;
// otherwise it would print the struct's raw bytes.
void PrintTo(const GateCase& c, std::ostream* os)
{
    *os << "enabled=" << c.enabled << " allowed=" << c.allowedGames << " played=" << c.gamesPlayed
        << " popUp=" << c.usePopUp << " online=" << c.online;
}

class FlightModeGate : public FlightModeTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(FlightModeGate, BlocksOnlyOfflineOnceEnoughGamesWerePlayed)
{
    const GateCase c = GetParam();
    Start(std::string("{\"FlightModeEnabled\": ") + (c.enabled ? "true" : "false") + ", \"AllowedGames\": " +
          std::to_string(c.allowedGames) + ", \"UsePopUp\": " + (c.usePopUp ? "true" : "false") + "}");
    online = c.online;
    LoadGame();
    // Without a record every start is let through, so the cases that expect no block would pass
    // for the wrong reason.
    ASSERT_TRUE(Gate().config.has_value());
    PlayGames(c.gamesPlayed);
    int started = 0;
    Gate().TryStartGame([&] { ++started; });
    EXPECT_EQ(started, c.blocked ? 0 : 1);
    EXPECT_EQ(PopUp().IsShown(), c.blocked);
    EXPECT_EQ(EventsNamed("offline_mode_popup"), c.blocked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlightModeGate,
    ::testing::Values(GateCase{true, 1, 0, true, false, false},  // the very first game may start offline
                      GateCase{true, 1, 1, true, false, true},   //
                      GateCase{true, 3, 2, true, false, false},  //
                      GateCase{true, 3, 3, true, false, true},   //
                      GateCase{true, 0, 0, true, false, true},   //
                      GateCase{false, 1, 9, true, false, false}, // switched off
                      GateCase{true, 1, 9, false, false, false}, // no pop-up allowed: no block either
                      GateCase{true, 1, 9, true, true, false},   // online never blocks
                      GateCase{true, 0, 0, true, true, false}));

TEST_F(FlightModeTest, WithheldStartShowsThePopUpEachTimeAndCountsNoGame)
{
    // UsePopUp is left out and the start is still withheld below, so this also relies on its
    // default allowing the pop-up.
    Start(R"({"FlightModeEnabled": true, "AllowedGames": 1})");
    LoadGame();
    PlayGames(2);
    // Taken as a baseline, so that the checks compare differences and do not depend on what the
    // store held before.
    const int storedGames = NbrDePartie::Get();
    int gameStarts = 0;
    Connection c = General().OnGameStart.Subscribe([&] { ++gameStarts; });
    online = false;

    General().StartGame();
    EXPECT_EQ(General().m_GameState, GameStateList::menu);
    EXPECT_EQ(gameStarts, 0);
    EXPECT_EQ(NbrDePartie::Get(), storedGames);
    EXPECT_EQ(sdk->GetGameCount(), 2);
    EXPECT_TRUE(PopUp().IsShown());
    // Takes the newest event, so nothing else may be sent between the withheld start and this
    // line.
    const AnalyticsEvent& e = sdk->Events().back();
    EXPECT_EQ(e.name, "offline_mode_popup");
    EXPECT_EQ(e.eventType, "custom");
    EXPECT_EQ(e.properties, (AnalyticsProperties{{"Game_count", 2}}));
    EXPECT_EQ(e.providers, AllAnalyticsProviders());

    PopUp().Dismiss();
    General().StartGame();
    EXPECT_TRUE(PopUp().IsShown()) << "pressing play again while offline shows it again";
    EXPECT_EQ(EventsNamed("offline_mode_popup"), 2);

    // The same controller lets the start through as soon as the network is back. The state, the
    // stored count and the SDK's count (2 to 3) then move together, where the withheld starts
    // moved none of them.
    online = true;
    General().StartGame();
    EXPECT_EQ(General().m_GameState, GameStateList::playing);
    EXPECT_EQ(gameStarts, 1);
    EXPECT_EQ(NbrDePartie::Get(), storedGames + 1);
    EXPECT_EQ(sdk->GetGameCount(), 3);
}

TEST_F(FlightModeTest, RecordMissedAtStartUpIsFetchedThreeGameSecondsLater)
{
    Start(R"({"FlightModeEnabled": true, "AllowedGames": 0})");
    RunFor(engine, 0.5); // the SDK finished starting before the game scene existed
    ASSERT_TRUE(sdk->IsInitFinished());
    online = false;
    LoadGame();
    EXPECT_FALSE(Gate().config.has_value());
    int started = 0;
    Gate().TryStartGame([&] { ++started; });
    EXPECT_EQ(started, 1) << "before the record is fetched every start is let through";

    engine.time().setTimeScale(2); // the delay is in game time
    // At time scale 2 these 1.4 s are 2.8 s of game time, just short of the three; the 0.15 s that
    // follow bring it to 3.1.
    RunFor(engine, 1.4);
    EXPECT_FALSE(Gate().config.has_value());
    RunFor(engine, 0.15);
    ASSERT_TRUE(Gate().config.has_value());
    Gate().TryStartGame([&] { ++started; });
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(PopUp().IsShown());
}

TEST_F(FlightModeTest, SdkThatNeverStartsLeavesTheDefaultsWhichNeverBlock)
{
    // The negative delay keeps the SDK from ever finishing its start. The file asks for a block
    // from the very first game, so a start that passes shows that its values were not used.
    Start(R"({"FlightModeEnabled": true, "AllowedGames": 0})", -1);
    online = false;
    LoadGame();
    // Runs just past the three second delay, after which a record is present even though the SDK
    // has none to give.
    RunFor(engine, 3.1);
    ASSERT_TRUE(Gate().config.has_value());
    EXPECT_FALSE(Gate().config->FlightModeEnabled);
    int started = 0;
    Gate().TryStartGame([&] { ++started; });
    EXPECT_EQ(started, 1);
}

TEST_F(FlightModeTest, RemotePopUpTextReplacesTheMessage)
{
    Start(R"({"PopUpText": "Pas de réseau"})");
    LoadGame();
    EXPECT_EQ(PopUp().m_Text, "Pas de réseau");
    EXPECT_FALSE(PopUp().IsShown()) << "hidden at creation";
}

TEST_F(FlightModeTest, PopUpShowsTheRemoteMessageOverItsTranslationAndATapDismissesIt)
{
    Start(R"({"FlightModeEnabled": true, "AllowedGames": 0, "PopUpText": "Reconnect"})", 0, "FR");
    online = false;
    LoadGame();
    General().StartGame();
    // The label is read a frame after the pop-up appears, so a translation applied on showing
    // would have had its chance to overwrite the remote message.
    engine.Frame(test::kFrame);
    ASSERT_TRUE(PopUp().IsShown());
    EXPECT_EQ(PopUp().m_Label->text(), "Reconnect");
    EXPECT_EQ(Hint().text(), Shipped("FR", "Generic.TapToClose")) << "the hint is still translated";
    PopUp().m_DismissArea->onClick.Invoke();
    EXPECT_FALSE(PopUp().IsShown());
    General().StartGame();
    engine.Frame(test::kFrame);
    EXPECT_EQ(PopUp().m_Label->text(), "Reconnect") << "shown again, the translation does not come back";
}

class FlightModeLanguage : public FlightModeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FlightModeLanguage, WithoutRemoteMessageThePopUpSpeaksThePlayersLanguageEachTimeItShows)
{
    const std::string code = GetParam();
    Start(R"({"FlightModeEnabled": true, "AllowedGames": 0, "PopUpText": ""})", 0, code);
    online = false;
    LoadGame();
    EXPECT_TRUE(PopUp().m_Text.empty()) << "an empty remote text replaces nothing";
    General().StartGame();
    engine.Frame(test::kFrame);
    ASSERT_TRUE(PopUp().IsShown());
    EXPECT_EQ(PopUp().m_Label->text(), Shipped(code, "FlightMode.NoConnection"));
    EXPECT_EQ(Hint().text(), Shipped(code, "Generic.TapToClose"));
    // Rules out a fallback to English text; for EN itself the comparison would be with the same
    // string.
    if (code != "EN") {
        EXPECT_NE(Hint().text(), Shipped("EN", "Generic.TapToClose"));
    }
    // Among the languages run here only HE is expected to set the flag; AR is expected to leave it
    // off.
    EXPECT_EQ(Hint().isRightToLeftText(), code == "HE");

    // A language changed while it is hidden shows the next time.
    PopUp().Dismiss();
    // Picks a language that always differs from the current one: DE goes to HE and the others go
    // to DE, so the direction flag is seen switching both on and off.
    Localization::instance->SetLanguage(code == "DE" ? "HE" : "DE");
    General().StartGame();
    engine.Frame(test::kFrame);
    const std::string next = Localization::instance->Language();
    EXPECT_EQ(PopUp().m_Label->text(), Shipped(next, "FlightMode.NoConnection"));
    EXPECT_EQ(Hint().text(), Shipped(next, "Generic.TapToClose"));
    EXPECT_EQ(Hint().isRightToLeftText(), next == "HE");
}

INSTANTIATE_TEST_SUITE_P(Languages, FlightModeLanguage,
                         ::testing::Values("EN", "DE", "JA", "AR", "HE", "TH"));

TEST_F(FlightModeTest, OneControllerSurvivesReloadsAndCopiesRemoveThemselves)
{
    Start("{}");
    LoadGame();
    FlightModeController* first = &Gate();
    LogCapture cap;
    // The first controller outlives the load, so the scene builder makes a second one beside it,
    // which is what logs the error.
    engine.LoadScene("game_01");
    engine.Frame(test::kFrame);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "Two Flight Mode Controllers Present In Scene"));
    for (OfflinePopup* p : engine.FindObjectsOfType<OfflinePopup>())
        EXPECT_FALSE(p->IsShown()) << "the copy's pop-up never shows, even for the frame before it goes";
    // Objects on their way out may still be found in the frame of the load, so they are counted
    // only after a few more.
    RunFor(engine, 0.1);
    EXPECT_EQ(FlightModeController::Instance.Get(), first);
    EXPECT_EQ(engine.FindObjectsOfType<FlightModeController>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<OfflinePopup>().size(), 1u) << "the copy's pop-up goes with it";
    EXPECT_FALSE(PopUp().IsShown());
    EXPECT_NE(GeneralManager::Instance(), nullptr);
}

TEST_F(FlightModeTest, AnalyticsOperationsSendTheirEventsWithTheGameCount)
{
    Start("{}");
    LoadGame();
    // A count other than zero shows that the events carry the SDK's current number.
    PlayGames(4);
    struct Case {
        std::function<void(FlightModeController&)> call;
        const char* name;
        AnalyticsProperties properties;
    };
    const std::vector<Case> cases{
        {[](FlightModeController& f) { f.PopUpShown(); }, "offline_mode_popup", {{"Game_count", 4}}},
        {[](FlightModeController& f) { f.OnVideoAdShown("ad1"); },
         "fs_fake_shown",
         {{"Game_count", 4}, {"Ad_Name", std::string("ad1")}}},
        {[](FlightModeController& f) { f.OnVideoAdFinsihed("ad2"); },
         "fs_fake_finished",
         {{"Game_count", 4}, {"Ad_Name", std::string("ad2")}}},
        {[](FlightModeController& f) { f.PopUpInGameShown(); },
         "offline_mode_ingame_popup_on",
         {{"Game_count", 4}}},
        {[](FlightModeController& f) { f.PopUpInGameHidden(); },
         "offline_mode_ingame_popup_off",
         {{"Game_count", 4}}},
    };
    for (const Case& c : cases) {
        // Each call must send its event last, as only the newest one is compared.
        c.call(Gate());
        const AnalyticsEvent& e = sdk->Events().back();
        EXPECT_EQ(e.name, c.name);
        EXPECT_EQ(e.kind, AnalyticsEventKind::Custom);
        EXPECT_EQ(e.eventType, "custom");
        EXPECT_EQ(e.properties, c.properties) << c.name;
        EXPECT_EQ(e.providers, AllAnalyticsProviders()) << c.name;
    }
}

} // namespace
} // namespace bc
