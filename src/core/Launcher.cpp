#include "core/Launcher.h"

#include "core/RemoteConfigLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/ScreenSleep.h"

namespace bc {

void Launcher::Awake()
{
    for (Launcher* older : engine().FindObjectsOfType<Launcher>()) {
        if (older == this) continue;
        older->m_loaded.Disconnect(); // now, not at the end of the frame: a fetch may come first
        engine().Destroy(older->gameObject());
    }
    gameObject().DontDestroyOnLoad();
    ScreenSleep::SetTimeout(ScreenSleep::Timeout::NeverSleep);
    if (RemoteConfigLoader::IsLoaded())
        LoadGame();
    else
        m_loaded = RemoteConfigLoader::OnLoadingFinished.Subscribe([this] { LoadGame(); });
}

void Launcher::LoadGame()
{
    engine().LoadScene("game_01");
}

} // namespace bc
