/*
 * Builds a touch panel with a text label in code and shows it only while the game is in its menu
 * state. Awake creates the objects once; Update then compares the state every frame and switches
 * the panel.
 */
#include "views/MenuStartStandIn.h"

#include "core/GeneralManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Layers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "player/onButtonPlay.h"

namespace bc {

void MenuStartStandIn::Awake()
{
    gameObject().layer = Layers::UI;
    gameObject().AddComponent<Canvas>();
    Engine& e = engine();
    engine().Build([&] {
        GameObject& panel = e.CreateObject("TapToPlay", &gameObject());
        panel.layer = Layers::UI;
        auto& rect = panel.AddComponent<UIRect>();
        rect.SetAnchors({0, 0}, {1, 1});
        panel.AddComponent<UIImage>().SetColor(Color::Clear()); // invisible, but it takes the touch
        panel.AddComponent<UIButton>();
        panel.AddComponent<onButtonPlay>();

        GameObject& label = e.CreateObject("Label", &panel);
        label.layer = Layers::UI;
        auto& labelRect = label.AddComponent<UIRect>();
        // Both anchors have y = 0.08, so the label spans the panel's width while its height comes
        // from the size delta alone, 160.
        labelRect.SetAnchors({0, 0.08f}, {1, 0.08f});
        labelRect.SetSizeDelta({0, 160});
        auto& text = label.AddComponent<UIText>();
        text.SetText("Tap to play");
        text.SetFontSize(90);
        text.SetColor(Color::White());
        text.SetAlignment(TextAlignment::MiddleCenter);
        // Lets a touch on the label reach the panel's button.
        text.raycastTarget = false;
        m_panel = Ref<GameObject>(panel);
    });
}

void MenuStartStandIn::Update()
{
    const GeneralManager* gm = GeneralManager::Instance();
    // Without a GeneralManager the panel is hidden. Only the child is switched, so this Update
    // keeps running and can show it again.
    if (GameObject* panel = m_panel.Get()) panel->SetActive(gm && gm->m_GameState == GameStateList::menu);
}

} // namespace bc
