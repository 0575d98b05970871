// Placeholder until the real localisation lands on this branch.
#include "views/Translator.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIText.h"
#include "views/Localization.h"

namespace bc {

void Translator::Start()
{
    if (AtStart) Translate();
}
void Translator::OnEnable()
{
    if (AtEnable) Translate();
}
void Translator::Translate()
{
    Translate("EN");
}
void Translator::Translate(const std::string&)
{
    if (auto* text = gameObject().GetComponent<UIText>()) text->SetText(key);
}

} // namespace bc
