#include "core/Launcher.h"

#include "core/RemoteConfigLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/ScreenSleep.h"

namespace bc {

void Launcher::Awake()
{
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
