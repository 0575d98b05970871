/*
 * Wipes the game's stored settings on request and reloads the start-up scene on a key press.
 */
#include "core/DebugFunction.h"

#include "core/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodes.h"
#include "platform/sdk/PublishingSdk.h"

#include <string>
#include <vector>

namespace bc {

void DebugFunction::ClearData()
{
    SettingsStore& store = Prefs();
    const PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    const std::string spared = sdk ? sdk->StoreKeyPrefix() : std::string();
    // Keys are gathered first and deleted afterwards, so the store is not changed while its values
    // are being walked.
    std::vector<std::string> keys;
    // Every string starts with an empty prefix, so without the empty() test a missing SDK would
    // spare every key.
    for (const auto& [key, value] : store.Values())
        if (spared.empty() || !key.starts_with(spared)) keys.push_back(key);
    for (const std::string& key : keys)
        store.DeleteKey(key);
}

void DebugFunction::Update()
{
    if (const Input* input = engine().GetModule<Input>(); input && input->GetKeyDown(Keys::L))
        engine().LoadScene("launcher_01");
}

} // namespace bc
