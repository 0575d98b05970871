#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace bc {

class PseudoPool;

/// Draws names of simulated players from a pool. The first one created serves the whole run and
/// survives scene loads; a later copy removes itself.
class RandomizePseudo : public Component {
public:
    static inline Ref<RandomizePseudo> instance;

    /// `_numberRequired` names of `_list`, all different unless `_duplicateAllowed` (or the pool is
    /// too small for that, which is logged). The character counts are not read: a name drawn with
    /// duplicates allowed is any name longer than one character.
    [[nodiscard]] static std::vector<std::string>
    GetRandomPseudos(const PseudoPool* _list, int _numberRequired, bool _duplicateAllowed,
                     int _minCharacterCount, int _maxCharacterCount);

protected:
    void Awake() override;
};

} // namespace bc
