#pragma once
// The real game set up as the application sets it up, headless: content, modules, the desktop SDK,
// the start-up scene handing over to "game_01". A finger taps the screens' buttons through the
// pointer, where the canvas placed them.
#include "app/GameApp.h"
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/RemoteConfigLoader.h"
#include "device/AutoQuality.h"
#include "device/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "support/SdkTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace bc::test {

struct GameSceneOptions {
    std::string cohort;
    /// "grant", "decline" or "none".
    std::string ads = "grant";
    /// Adverts stay open until the test closes them, as in a window.
    bool presentAds = false;
    bool offline = false;
    /// --consent-applies.
    bool consentApplies = false;
    /// What --remote-config reads.
    std::string remoteJson = "{}";
    /// Stored progress to start from, written before the game scene loads.
    std::function<void(SettingsStore&)> progress;
    /// The settings file to play on, left in place afterwards (a restart reads it); empty: in memory.
    std::filesystem::path storeFile;
};

class GameSceneFixture {
public:
    explicit GameSceneFixture(GameSceneOptions o = {})
        : engine(o.storeFile.empty() ? nullptr : std::make_unique<SettingsStore>(o.storeFile))
    {
        RemoteConfigLoader::ResetStatics();
        Random::InitState(1);
        std::filesystem::create_directories(m_data.Path());
        m_remote = std::make_unique<TempFile>(".json", o.remoteJson);
        AppOptions options;
        options.headless = true;
        options.cohort = o.cohort;
        options.adsPolicy = o.ads;
        options.offline = o.offline;
        options.consentApplies = o.consentApplies;
        options.remoteConfigPath = m_remote->Path().string();
        EXPECT_EQ(SetUpGameEngine(engine, options, *m_display, m_data.Path()), 0);
        sdk = dynamic_cast<DesktopPublishingSdk*>(engine.GetModule<PublishingSdk>());
        sdk->SetPresentAds(o.presentAds);
        if (o.progress) o.progress(engine.settings());
        m_loads =
            engine.OnSceneLoaded.Subscribe([this](const std::string& name) { loads += name == "game_01"; });
        engine.LoadSceneImmediate("launcher_01");
        EXPECT_TRUE(RunUntil([&] { return loads > 0; }, 5.0));
        RunFor(0.5); // the menu has faded in
        loads = 0;
    }
    ~GameSceneFixture()
    {
        engine.Shutdown();
        RemoteConfigLoader::ResetStatics();
        Tasbrin::Analysis::Optimization::AutoQuality::ClearOverride();
        Tasbrin::Analysis::Optimization::AutoQuality::DeviceQuality =
            Tasbrin::Analysis::Optimization::DeviceRank::VERY_LOW_END;
        SoundManager::isOn = false;
        std::error_code ec;
        std::filesystem::remove_all(m_data.Path(), ec);
    }
    GameSceneFixture(const GameSceneFixture&) = delete;
    GameSceneFixture& operator=(const GameSceneFixture&) = delete;

    void Frame() { engine.Frame(kFrame); }
    void RunFor(double seconds) { test::RunFor(engine, seconds); }
    template <class P> bool RunUntil(P predicate, double maxSeconds)
    {
        return test::RunUntil(engine, predicate, maxSeconds);
    }

    /// The middle of a button on screen, if a press there would reach it first.
    [[nodiscard]] std::optional<Vec2> PressPoint(const GameObject* button)
    {
        Renderer* renderer = engine.GetModule<Renderer>();
        if (!button || !button->activeInHierarchy() || !renderer) return std::nullopt;
        Canvas* canvas = button->GetComponentInParent<Canvas>();
        const UIRect* rect = button->GetComponent<UIRect>();
        if (!canvas || !rect) return std::nullopt;
        canvas->Layout(renderer->ScreenSize());
        const Vec2 middle = rect->localToScreen().Apply(rect->rect().center());
        const std::vector<UIHit> hits = renderer->RaycastUI(middle);
        if (hits.empty() || !hits.front().interactable) return std::nullopt;
        for (const GameObject* o = hits.front().object; o; o = o->parent())
            if (o == button) return middle;
        return std::nullopt;
    }
    /// Presses and lifts the finger at a screen point, a frame apart.
    void TapAt(Vec2 screen)
    {
        Input& input = *engine.GetModule<Input>();
        input.InjectPointer(PointerAction::Press, screen);
        Frame();
        input.InjectPointer(PointerAction::Lift, screen);
        Frame();
    }
    /// Taps a button once it can be pressed (within `seconds`); false when it never could.
    bool Tap(const GameObject* button, double seconds = 5.0)
    {
        std::optional<Vec2> at;
        if (!RunUntil([&] { return (at = PressPoint(button)).has_value(); }, seconds)) return false;
        TapAt(*at);
        return true;
    }

    GeneralManager& General() { return *GeneralManager::Instance(); }
    GameManager& Game() { return *GameManager::Instance(); }
    /// Interstitials asked for so far, shown or not.
    [[nodiscard]] int Interstitials() const
    {
        int n = 0;
        for (const auto& a : sdk->Adverts())
            n += a.kind == StandInAdvert::Kind::Interstitial;
        return n;
    }
    /// The final bucket counts `balls` (in three reports, a star each at most) and the level ends.
    void EndLevelWith(int balls)
    {
        GameManager& game = Game();
        game.NbActiveBall = 1 << 20; // every ball of the level is still to come
        for (int i = 0; i < 3; ++i)
            game.FinalCollectBall(nullptr, 0, balls, balls, false);
        game.EndGame();
    }

    std::unique_ptr<Display> m_display = Display::Create(DisplayOptions{.headless = true});
    Engine engine;
    DesktopPublishingSdk* sdk = nullptr;
    /// Loads of "game_01" since the menu of the first one showed.
    int loads = 0;
    LogCapture quiet;

private:
    TempFile m_data{".data"};
    std::unique_ptr<TempFile> m_remote;
    Connection m_loads;
};

} // namespace bc::test
