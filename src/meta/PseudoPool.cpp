/*
 * Draws random names within length limits and finds the country stored at a name's index; neither
 * operation changes the pool.
 */
#include "meta/PseudoPool.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace bc {

std::string PseudoPool::GetRandomString(int _minCharacterCount, int _maxCharacterCount) const
{
    // -1 stands for no upper limit, so it is exempt from this check.
    if (_maxCharacterCount < _minCharacterCount && _maxCharacterCount != -1) {
        Log::Error("GetRandomString: the maximum character count is below the minimum");
        return {};
    }
    // Works on a copy: each rejected name is erased from it, so the search ends once every name
    // has been tried.
    std::vector<std::string> left = _strings;
    while (!left.empty()) {
        const size_t i = size_t(Random::Range(0, int(left.size())));
        const std::string& s = left[i];
        const int length = int(s.size());
        // Both limits are exclusive: 3 and 8 let lengths 4 to 7 through.
        if (length > _minCharacterCount && (_maxCharacterCount == -1 || length < _maxCharacterCount))
            return s;
        left.erase(left.begin() + std::ptrdiff_t(i));
    }
    Log::Warning("No string of " + name + " has the required character count");
    return {};
}

const std::string& PseudoPool::CountryOf(const std::string& pseudo) const
{
    // Static, so the returned reference outlives the call.
    static const std::string none;
    for (size_t i = 0; i < _strings.size() && i < _countries.size(); ++i)
        if (_strings[i] == pseudo) return _countries[i];
    return none;
}

} // namespace bc
