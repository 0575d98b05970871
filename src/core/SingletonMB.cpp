#include "core/SingletonMB.h"

#include <cxxabi.h>
#include <memory>

namespace bc::detail {

std::string PrettyTypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string full = status == 0 && name ? name.get() : type.name();
    // Drop the namespace: the log names the manager as the game calls it.
    const auto pos = full.rfind("::");
    return pos == std::string::npos ? full : full.substr(pos + 2);
}

} // namespace bc::detail
