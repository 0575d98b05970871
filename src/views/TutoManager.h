#pragma once
#include "core/SingletonMB.h"

namespace bc {

/// The tutorial hand of the menu. (Interface placeholder: the tutorial work fills it in and puts it
/// in the game scene; until then no scene holds one and Instance() is none.)
class TutoManager : public SingletonMB<TutoManager> {
public:
    void StartTuto();
    void StopTuto();
};

} // namespace bc
