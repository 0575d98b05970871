/*
 * Presents progress through the current world, driven by two events: entering the menu calls Show,
 * and starting the game swaps the gauge for the level label. Show rebuilds the slots and texts
 * from the progression each time, so they follow a level or world change on the next menu entry.
 * The group never takes input.
 */
#include "views/LevelView.h"

#include "core/GeneralManager.h"
#include "core/Progression.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "views/LevelSlotJaugeWorld.h"
#include "views/Localization.h"

#include <string>
#include <vector>

namespace bc {

void LevelView::Awake()
{
    SingletonMB::Awake();
    CanvasGroup* group = gameObject().GetComponent<CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<CanvasGroup>();
    m_Group = group;
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    if (GeneralManager* general = GeneralManager::Instance()) {
        // Shown with the menu, which enters before the level is played.
        m_events += general->OnEnterMenu.Subscribe([this] { Show(); });
        m_events += general->OnGameStart.Subscribe([this] { OnGameStart(); });
    }
}

std::string LevelView::WorldText() const
{
    Localization* texts = Localization::FindInstance();
    // Without a translation table the English word is used, so the number never stands alone.
    const std::string world = texts ? texts->GetTranslation("Generic.World") : std::string("World");
    return world + " " + std::to_string(Progression::World());
}

void LevelView::Show()
{
    if (CanvasGroup* group = m_Group.Get()) group->SetAlpha(1);
    InitWorldJauge();
    InitAffichageLevel();
}

void LevelView::Hide()
{
    if (CanvasGroup* group = m_Group.Get()) group->SetAlpha(0);
}

void LevelView::OnGameStart()
{
    if (GameObject* gauge = m_JaugeObject.Get()) gauge->SetActive(false);
    if (GameObject* label = m_LevelObject.Get()) label->SetActive(true);
}

void LevelView::InitWorldJauge()
{
    if (UIText* text = m_textWorld.Get()) text->SetText(WorldText());
    const int n = Progression::NbrLevelInThisWorld();
    // The width follows the level count, 5 levels giving 325 units; the height is kept.
    if (UIRect* container = m_ContenerRectTransform.Get())
        container->SetSizeDelta({float(n) * kSlotWidth, container->sizeDelta().y});
    GameObject* parent = m_SlotParent.Get();
    if (!parent || !m_LevelSlotRef) return;
    // Built on every show: drop the slots of an earlier one.
    const std::vector<GameObject*> old = parent->children();
    for (GameObject* slot : old) {
        slot->SetActive(false);
        engine().Destroy(*slot);
    }
    const int current = Progression::LevelInsideWorld();
    // Levels count from 1, as LevelInsideWorld is compared with the same index.
    for (int i = 1; i <= n; ++i) {
        GameObject& o = engine().Instantiation(m_LevelSlotRef, {}, 0, parent);
        LevelSlotJaugeWorld* slot = o.GetComponent<LevelSlotJaugeWorld>();
        const LevelState state = i == current  ? LevelState::actual
                                 : i < current ? LevelState::completed
                                               : LevelState::next;
        // Centres the row on the parent: 5 levels sit at -130, -65, 0, 65 and 130.
        if (UIRect* rect = o.GetComponent<UIRect>())
            rect->SetAnchoredPosition({(float(i) - float(n + 1) * 0.5f) * kSlotWidth, 0});
        if (slot) {
            slot->Init(i, state);
            if (state == LevelState::actual) m_ActualSlotLevel = slot;
        }
        // Activated last, once the slot is placed and coloured.
        o.SetActive(true);
    }
}

void LevelView::InitAffichageLevel()
{
    // Texts are filled while the label is hidden, ready for OnGameStart to reveal them.
    if (GameObject* label = m_LevelObject.Get()) label->SetActive(false);
    if (UIText* level = m_textLevel.Get()) level->SetText(std::to_string(Progression::LevelInsideWorld()));
    if (UIText* world = m_textWorld2.Get()) world->SetText(WorldText());
}

} // namespace bc
