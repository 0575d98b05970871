#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace bc {

class GameObject;

/// Shows one of a set of variants at start, chosen uniformly; the others keep their state (the
/// template leaves them hidden).
class ShowRandomObject : public Component {
public:
    std::vector<Ref<GameObject>> m_RandomList;

protected:
    void Start() override;
};

} // namespace bc
