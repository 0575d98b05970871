// Placeholder until the real localisation lands on this branch: answers every key with itself.
#include "views/Localization.h"

namespace bc {

void Localization::Awake()
{
    if (!instance.Get()) instance = Ref<Localization>(this);
}
void Localization::OnDestroy() {}
void Localization::Init() {}
void Localization::SetLanguage(std::string code)
{
    language = std::move(code);
}
std::string Localization::GetTranslation(std::string_view key)
{
    return std::string(key);
}
std::string Localization::GetTranslation(std::string_view key, std::string_view)
{
    return std::string(key);
}
Localization* Localization::FindInstance()
{
    return instance.Get();
}
void Localization::GenerateKeyArray() {}
std::string Localization::CodeForSystemLanguage(std::string_view, std::string_view)
{
    return "EN";
}
void Localization::TryToFindAPropperDeviceLanguage() {}
bool Localization::SelectLanguage()
{
    return true;
}

} // namespace bc
