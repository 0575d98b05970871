#include "content/Scenes.h"

#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/MoneyManager.h"
#include "core/StarManager.h"
#include "device/AmbianceSoundManager.h"
#include "device/HapticManager.h"
#include "device/QualityController.h"
#include "device/SoundManager.h"
#include "platform/Engine.h"
#include "views/MenuStartStandIn.h"
#include "views/ResultFlowStandIn.h"

namespace bc {

namespace {

/// Start-up scene: hands over to the game scene once start-up work is done.
class StartupHandOver : public Component {
protected:
    void Start() override { engine().LoadScene("game_01"); }
};

void BuildLauncher(Engine& engine)
{
    engine.CreateObject("Launcher").AddComponent<StartupHandOver>();
}

void BuildGame(Engine& engine)
{
    GameObject& managers = engine.CreateObject("Managers");
    managers.AddComponent<GeneralManager>();
    managers.AddComponent<GameManager>();
    managers.AddComponent<StarManager>();
    managers.AddComponent<MoneyManager>();
    managers.AddComponent<QualityController>();
    managers.AddComponent<SoundManager>();
    managers.AddComponent<HapticManager>();
    GameObject& flow = engine.CreateObject("MenuFlowStandIn");
    flow.AddComponent<MenuStartStandIn>();
    flow.AddComponent<ResultFlowStandIn>();
    // Kept across loads: each reload brings a copy that removes itself.
    engine.CreateObject("AmbianceSound").AddComponent<AmbianceSoundManager>();
}

} // namespace

void RegisterGameScenes(Engine& engine)
{
    engine.RegisterScene("launcher_01", BuildLauncher);
    engine.RegisterScene("game_01", BuildGame);
}

} // namespace bc
