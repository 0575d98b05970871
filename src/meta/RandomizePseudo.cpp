/*
 * Fills a list of player names by one of two routes: draws without replacement from a private copy
 * of the pool, or independent draws made by the pool itself. The copy route needs at least as many
 * entries as names, so the size check comes first.
 */
#include "meta/RandomizePseudo.h"

#include "meta/PseudoPool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace bc {

void RandomizePseudo::Awake()
{
    if (!instance.Get()) {
        instance = Ref<RandomizePseudo>(this);
    } else if (instance.Get() != this) {
        engine().Destroy(gameObject());
        // Leaves before the persistence call, which is only for the registered instance.
        return;
    }
    gameObject().DontDestroyOnLoad();
}

std::vector<std::string> RandomizePseudo::GetRandomPseudos(const PseudoPool* _list, int _numberRequired,
                                                           bool _duplicateAllowed, int _minCharacterCount,
                                                           int _maxCharacterCount)
{
    (void)_minCharacterCount;
    (void)_maxCharacterCount;
    std::vector<std::string> result;
    // A null pool, an empty one or a count below 1 gives an empty list.
    if (!_list || _numberRequired < 1 || _list->_strings.empty()) return result;
    if (int(_list->_strings.size()) < _numberRequired && !_duplicateAllowed) {
        Log::Info("Not enough element in " + _list->name + " to have no duplicate");
        _duplicateAllowed = true;
    }
    result.reserve(size_t(_numberRequired));
    if (!_duplicateAllowed) {
        // Each draw erases its entry from this copy, so no entry is drawn twice and the pool stays
        // intact.
        std::vector<std::string> left = _list->_strings;
        for (int n = 0; n < _numberRequired; ++n) {
            const size_t i = size_t(Random::Range(0, int(left.size())));
            result.push_back(std::move(left[i]));
            left.erase(left.begin() + std::ptrdiff_t(i));
        }
    } else {
        for (int n = 0; n < _numberRequired; ++n)
            result.push_back(_list->GetRandomString(1, -1));
    }
    return result;
}

} // namespace bc
