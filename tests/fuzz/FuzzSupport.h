#pragma once
// Shared by the libFuzzer targets of this folder (built by the "fuzz" preset, run by scripts/fuzz).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace bc::fuzz {

/// The fuzzer's bytes as text.
inline std::string_view Text(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

/// A shipped content file, read once by the target that needs it beside the fuzzed one.
inline std::string Asset(const char* name)
{
    std::ifstream in(std::string(BALLCASCADE_ASSETS_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace bc::fuzz
