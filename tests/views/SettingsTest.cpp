// The settings pop-up and the settings screen in the real game scene: the switches store and apply
// at once, the privacy entry is there only when consent applies, and the pictures show the stored
// states whenever the screen opens.
#include "core/SettingsKeys.h"
#include "device/HapticManager.h"
#include "device/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIToggle.h"
#include "support/GameSceneFixture.h"
#include "support/SdkTestSupport.h"
#include "views/CloseSettingsButton.h"
#include "views/HapticToggle.h"
#include "views/ListElement.h"
#include "views/ListSubElement.h"
#include "views/MainMenuView.h"
#include "views/PopUpSettings.h"
#include "views/SettingsButton.h"
#include "views/SettingsButtonView.h"
#include "views/SettingsList.h"
#include "views/SettingsThemeData.h"
#include "views/SettingsView.h"
#include "views/SoundToggle.h"
#include "views/WithdrawConsentButton.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace bc;
using bc::test::GameSceneFixture;

namespace {

// Finds the component by its type in the engine that is current, so a fixture or an Engine has to
// be alive when this is called. The privacy test also relies on it to find an entry whose object
// is switched off.
template <class T> T& Entry()
{
    T* entry = Engine::Current().FindObjectOfType<T>();
    EXPECT_NE(entry, nullptr);
    return *entry;
}

/// The menu's gear, pressed by the finger: the pop-up opens.
PopUpSettings& OpenPopUp(GameSceneFixture& f)
{
    SettingsButton& gear = Entry<SettingsButton>();
    EXPECT_TRUE(f.Tap(&gear.gameObject()));
    PopUpSettings& popUp = *gear.m_PopUpSettings;
    // Runs a little past the fade-in, so that callers tap the entries of a pop-up that has
    // finished opening.
    f.RunFor(popUp.m_FadeInDuration + 0.05);
    return popUp;
}

// The total of recorded plays since the scene began. Callers compare it before and after an
// action, because the scene may have played sounds of its own.
int AudiblePlays(GameSceneFixture& f)
{
    return int(f.engine.GetModule<AudioSystem>()->Plays().size());
}

/// Effects that play in every level.
void PlayEffects()
{
    // Three effects, one play each while sound is on, which is where the "plays + 3" of the sound
    // test comes from. An effect added here changes that number too.
    SoundManager& sound = *SoundManager::Instance();
    sound.playBallCollected();
    sound.playStepPassed();
    sound.playLevelPassed();
}

} // namespace

// Both fixtures are built from the same options and so share one store file. The inner block ends
// the first game before the second one opens that file, which makes the second a restart.
TEST(SettingsPopUp, TheSoundSwitchSilencesEveryLaterPlayAndSurvivesARestart)
{
    test::TempFile store(".db");
    test::GameSceneOptions o;
    o.storeFile = store.Path();
    {
        GameSceneFixture f(o);
        OpenPopUp(f);
        UIToggle& sound = *Entry<SoundToggle>().m_Toggle;
        ASSERT_TRUE(sound.isOn());
        int plays = AudiblePlays(f);
        PlayEffects();
        ASSERT_EQ(AudiblePlays(f), plays + 3) << "sound is on to begin with";

        ASSERT_TRUE(f.Tap(&sound.gameObject()));
        EXPECT_FALSE(sound.isOn());
        // The fallback of -1 tells a switch that was never stored from one stored as 0.
        EXPECT_EQ(f.engine.settings().GetInt(SettingsKeys::SwitchSon, -1), 0);
        // Counted afresh after the tap, so that a sound made by the tap itself can't enter the
        // comparison.
        plays = AudiblePlays(f);
        PlayEffects();
        EXPECT_EQ(AudiblePlays(f), plays);
    }
    GameSceneFixture f(o);
    // Checked before the pop-up is opened: the silence has to come from the stored switch being
    // applied at start, not from the switch refreshing when it is shown.
    int plays = AudiblePlays(f);
    PlayEffects();
    EXPECT_EQ(AudiblePlays(f), plays) << "still silent after a restart";
    OpenPopUp(f);
    UIToggle& sound = *Entry<SoundToggle>().m_Toggle;
    EXPECT_FALSE(sound.isOn()) << "the switch shows the stored state";
    ASSERT_TRUE(f.Tap(&sound.gameObject()));
    plays = AudiblePlays(f);
    PlayEffects();
    EXPECT_EQ(AudiblePlays(f), plays + 3);
}

TEST(SettingsPopUp, TheVibrationSwitchStoresAndAppliesAtOnce)
{
    GameSceneFixture f;
    OpenPopUp(f);
    // canVibrate is static, so it belongs to no scene object. The test needs it true here, or the
    // first tap below would turn vibration on instead of off.
    ASSERT_TRUE(HapticManager::canVibrate);
    UIToggle& vibration = *Entry<HapticToggle>().m_Toggle;
    ASSERT_TRUE(f.Tap(&vibration.gameObject()));
    EXPECT_FALSE(HapticManager::canVibrate);
    EXPECT_EQ(f.engine.settings().GetInt(SettingsKeys::SwitchVibrate, -1), 0);
    ASSERT_TRUE(f.Tap(&vibration.gameObject()));
    EXPECT_TRUE(HapticManager::canVibrate);
    EXPECT_EQ(f.engine.settings().GetInt(SettingsKeys::SwitchVibrate, -1), 1);
}

// The privacy entry is a row only for a player the consent rules apply to; the list keeps its
// height for all its rows, and the rows shown are packed under its header.
TEST(SettingsPopUp, ThePrivacyEntryIsThereOnlyWhenConsentApplies)
{
    // Each round builds a whole new scene, since whether consent applies is an option given to the
    // fixture before it starts.
    for (const bool consent : {false, true}) {
        test::GameSceneOptions o;
        o.consentApplies = consent;
        GameSceneFixture f(o);
        PopUpSettings& popUp = OpenPopUp(f);
        WithdrawConsentButton& privacy = Entry<WithdrawConsentButton>();
        EXPECT_EQ(privacy.gameObject().activeInHierarchy(), consent) << "consent " << consent;
        const SettingsList& list = Entry<SettingsList>();
        // The list holds the hidden privacy row as well, so the count is 3 in both rounds.
        ASSERT_EQ(list.m_ListElements.size(), 3u);
        // Four rows of 110, the header and three entries, with three gaps of 10 between them: 440
        // + 30 = 470. The privacy row counts even while hidden.
        EXPECT_EQ(list.m_RectTransform->size().y, 10 * 3 + 110 * 4) << "consent " << consent;
        float lowest = 0;
        // Positions run downwards from zero, so the smallest y belongs to the last row. Hidden
        // rows are left out, as their position says nothing about the packing.
        for (const Ref<ListElement>& row : list.m_ListElements)
            if (row->gameObject().activeInHierarchy())
                lowest = std::min(lowest, row->gameObject().GetComponent<UIRect>()->anchoredPosition().y);
        // The header and its gap take 120, and each shown row above the last takes another 120.
        // With consent that gives -(120 + 2 * 120) = -360, without it -(120 + 120) = -240.
        EXPECT_EQ(lowest, -(110 + 10 + (consent ? 2 : 1) * 120))
            << "the last row shown hangs right under the others";

        if (!consent) continue;
        // Pressing the entry does two things: it brings up the consent screen and hides the
        // pop-up.
        ASSERT_TRUE(f.Tap(&privacy.gameObject()));
        EXPECT_TRUE(f.sdk->ConsentScreenVisible());
        EXPECT_FALSE(popUp.m_Visible);
    }
}

TEST(SettingsPopUp, TheCloseButtonHidesThePopUpWhichSaysSo)
{
    GameSceneFixture f;
    PopUpSettings& popUp = OpenPopUp(f);
    // Two separate moments are counted: OnHidden has fired by the time the tap returns, while
    // OnTransitionEnded is looked at only once the fade-out has run. Each must come exactly once.
    int hidden = 0, ended = 0;
    Connection a = popUp.OnHidden.Subscribe([&] { ++hidden; });
    Connection b = popUp.OnTransitionEnded.Subscribe([&] { ++ended; });
    ASSERT_TRUE(f.Tap(&Entry<CloseSettingsButton>().gameObject()));
    EXPECT_EQ(hidden, 1);
    f.RunFor(popUp.m_FadeOutDuration + 0.05);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(popUp.m_Content->activeSelf()) << "its entries refresh when it opens again";
}

// A second settings button finds the pop-up the first one built and opens that one.
TEST(SettingsPopUp, ASecondSettingsButtonOpensTheSamePopUp)
{
    GameSceneFixture f;
    SettingsButton& first = Entry<SettingsButton>();
    // The prefab given here builds nothing, so a button that relied on it would end up without a
    // pop-up. The second button can only pass by finding the one already in the scene.
    GameObject& again = f.engine.Instantiation([](GameObject& root) {
        root.AddComponent<UIButton>();
        root.AddComponent<ListSubElement>();
        root.AddComponent<SettingsButton>().m_SettingsCanvasPrefab = [](GameObject&) {};
    });
    SettingsButton& second = *again.GetComponent<SettingsButton>();
    EXPECT_EQ(f.engine.FindObjectsOfType<PopUpSettings>().size(), 1u);
    ASSERT_EQ(second.m_PopUpSettings.Get(), first.m_PopUpSettings.Get());
    // Calls the handler directly rather than tapping, then reads the result through the first
    // button's reference, which proves that both lead to one object.
    second.OnButtonClicked();
    EXPECT_TRUE(first.m_PopUpSettings->m_Visible);
}

// Two entries on a bare engine: one sits in a child of an object with a ListSubElement, the other
// has none above it. SetIsActive switches the list entry's object, so only the first has something
// to switch.
TEST(SettingsPopUp, AnEntryWithoutAListEntryLogsAndKeepsItsVisibility)
{
    Engine engine;
    LogCapture log;
    GameObject& row = engine.CreateObject("Row");
    row.AddComponent<ListSubElement>();
    GameObject& inRow = engine.CreateObject("Close", &row);
    CloseSettingsButton& listed = inRow.AddComponent<CloseSettingsButton>();
    GameObject& alone = engine.CreateObject("Alone");
    CloseSettingsButton& unlisted = alone.AddComponent<CloseSettingsButton>();
    // Drops whatever building the objects logged, so that the checks below see only what
    // SetIsActive writes.
    log.Clear();

    unlisted.SetIsActive(false);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "A settingsHandler requires a listSubElement to use IsActive"));
    // The request is still remembered: IsActive turns false although the object itself stays
    // switched on.
    EXPECT_TRUE(alone.activeSelf());
    EXPECT_FALSE(unlisted.IsActive());

    // Without this the message of the unlisted entry would still be there and the check for an
    // empty log would fail.
    log.Clear();
    listed.SetIsActive(false);
    EXPECT_FALSE(row.activeSelf()) << "the nearest list entry above it goes";
    EXPECT_TRUE(log.Entries().empty());
}

// --- the settings screen ---------------------------------------------------------------------

// Whenever it opens, the screen shows the stored states (the pictures of a fresh scene would be the
// template's), and the consent button only for a player the consent rules apply to.
TEST(SettingsScreen, OpensOnTheStoredStatesAndTheConsentButtonOnlyWhenItApplies)
{
    struct Case {
        int sound, vibrate;
        bool consent;
    };
    // The first two cases set the switches opposite to each other, so a picture wired to the wrong
    // switch would show. The third has both off, and no case matches a scene with both on.
    for (const Case c : {Case{0, 1, false}, Case{1, 0, true}, Case{0, 0, true}}) {
        test::GameSceneOptions o;
        o.consentApplies = c.consent;
        // Writes the switches into the store as if an earlier session had left them. The case is
        // captured by value, so the function kept in the options doesn't depend on the loop
        // variable.
        o.progress = [c](SettingsStore& s) {
            s.SetInt(SettingsKeys::SwitchSon, c.sound);
            s.SetInt(SettingsKeys::SwitchVibrate, c.vibrate);
        };
        GameSceneFixture f(o);
        ASSERT_TRUE(f.Tap(&MainMenuView::Instance()->m_ButtonSettings->gameObject()));
        const SettingsView& view = *SettingsView::Instance();
        EXPECT_TRUE(view.m_Visible);
        EXPECT_EQ(view.m_ButtonSound->sprite().shape,
                  c.sound ? SpriteShape::Speaker : SpriteShape::SpeakerOff);
        EXPECT_EQ(view.m_ButtonVibrate->sprite().shape,
                  c.vibrate ? SpriteShape::Vibrate : SpriteShape::VibrateOff);
        EXPECT_EQ(view.m_ButtonGDPR->activeSelf(), c.consent);
    }
}

TEST(SettingsScreen, PressingSoundTwiceReturnsItsPictureAndTheStoredSwitch)
{
    GameSceneFixture f;
    ASSERT_TRUE(f.Tap(&MainMenuView::Instance()->m_ButtonSettings->gameObject()));
    SettingsView& view = *SettingsView::Instance();
    // The screen has to finish fading in before its buttons are tapped.
    f.RunFor(view.m_FadeInDuration + 0.05);
    // m_ButtonSound is the picture that changes; the object to tap is its parent.
    const GameObject& button = *view.m_ButtonSound->gameObject().parent();
    ASSERT_EQ(view.m_ButtonSound->sprite().shape, SpriteShape::Speaker);
    ASSERT_TRUE(f.Tap(&button));
    EXPECT_EQ(view.m_ButtonSound->sprite().shape, SpriteShape::SpeakerOff);
    EXPECT_EQ(f.engine.settings().GetInt(SettingsKeys::SwitchSon, -1), 0);
    // Picture, store and the static flag are checked together after each press, as each could fall
    // behind the others.
    EXPECT_FALSE(SoundManager::isOn);
    ASSERT_TRUE(f.Tap(&button));
    EXPECT_EQ(view.m_ButtonSound->sprite().shape, SpriteShape::Speaker);
    EXPECT_EQ(f.engine.settings().GetInt(SettingsKeys::SwitchSon, -1), 1);
    EXPECT_TRUE(SoundManager::isOn);

    ASSERT_TRUE(f.Tap(&view.m_ButtonClose->gameObject()));
    // Read right after the tap: m_Visible drops when the close begins, with no wait for a fade.
    EXPECT_FALSE(view.m_Visible);
}

// The menu shows the settings buttons; playing hides them.
TEST(SettingsScreen, TheSettingsButtonShowsWithTheMenuAndGoesWhenPlayStarts)
{
    GameSceneFixture f;
    const SettingsButtonView& buttons = *SettingsButtonView::Instance();
    EXPECT_TRUE(buttons.m_Visible);
    // Waits until the game has a current step before pressing play, and fails if that takes longer
    // than the limit of 5.
    ASSERT_TRUE(f.RunUntil([&] { return f.Game().m_CurrentStep >= 0; }, 5.0));
    ASSERT_TRUE(f.Tap(&MainMenuView::Instance()->m_ButtonPlay->gameObject()));
    EXPECT_FALSE(buttons.m_Visible);
}

// --- the theme of the pop-up -------------------------------------------------------------------

TEST(SettingsTheme, ThePopUpTakesTheFirstThemesColours)
{
    GameSceneFixture f;
    OpenPopUp(f);
    const auto& themes = f.engine.GetModule<SettingsThemeModule>()->Themes();
    ASSERT_FALSE(themes.empty()) << "the game ships a settings theme";
    // The panel's image is on the parent of the list's object, while the rows below carry theirs
    // on their own objects.
    const UIImage& panel = *Entry<SettingsList>().gameObject().parent()->GetComponent<UIImage>();
    EXPECT_EQ(panel.color(), themes.front()->m_MainColor);
    for (const Ref<ListElement>& row : Entry<SettingsList>().m_ListElements)
        EXPECT_EQ(row->gameObject().GetComponent<UIImage>()->color(), themes.front()->m_SecondaryColor);
}
