/*
 * Supplies shop strings from the loaded translations, with the caller's English to fall back on.
 */
#include "meta/ShopTexts.h"

#include "views/Localization.h"

namespace bc::ShopTexts {

std::string Text(std::string_view key, std::string_view english)
{
    Localization* localization = Localization::instance.Get();
    if (!localization || !localization->actualPool) return std::string(english);
    std::string text = localization->GetTranslation(key);
    // An empty translation counts as none, so the label is not blank.
    return text.empty() ? std::string(english) : text;
}

std::string StarsOverPrice(int stars, int price)
{
    return std::to_string(stars) + "/" + std::to_string(price);
}

} // namespace bc::ShopTexts
