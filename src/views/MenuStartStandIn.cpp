#include "views/MenuStartStandIn.h"

#include "core/GeneralManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"

namespace bc {

void MenuStartStandIn::Update()
{
    const Input* input = engine().GetModule<Input>();
    GeneralManager* gm = GeneralManager::Instance();
    if (!input || !gm || gm->m_GameState != GameStateList::menu) return;
    if (input->GetPointerDown() && !input->IsPointerOverInterface()) gm->StartGame();
}

} // namespace bc
