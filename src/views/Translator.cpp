/*
 * Fills the text on this object with its translation, in the current language or in one the caller
 * passes, and sets the reading direction to match. Start and OnEnable each have a flag and share
 * the same lookup.
 */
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
    Localization* localization = Localization::instance.Get();
    if (!localization) return;
    // Kept for later calls: the overload below prefers this reference and turns to the static
    // instance only while it is empty.
    if (!localizationInstance.Get()) localizationInstance = Ref<Localization>(localization);
    // A text without a key keeps what the template wrote (rather than borrowing the first key's).
    if (key.empty()) return;
    Translate(localization->Language());
}

void Translator::Translate(const std::string& code)
{
    UIText* text = gameObject().GetComponent<UIText>();
    Localization* localization = localizationInstance.Get();
    if (!localization) localization = Localization::instance.Get();
    if (!text || !localization) return;
    text->SetText(localization->GetTranslation(key, code));
    if (Localization::NeedRTLEditor(code)) {
        // Only the two middle side alignments are mirrored; a centred text changes direction but
        // stays centred.
        if (text->alignment() == TextAlignment::MiddleLeft) text->SetAlignment(TextAlignment::MiddleRight);
        text->SetIsRightToLeftText(true);
    } else {
        if (text->alignment() == TextAlignment::MiddleRight) text->SetAlignment(TextAlignment::MiddleLeft);
        text->SetIsRightToLeftText(false);
    }
}

} // namespace bc
