#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace bc {

class TutoView;

/// The tutorial hand of the menu: shown when the menu opens without an extra-balls offer, gone
/// when the offer shows or the game starts.
class TutoManager : public SingletonMB<TutoManager> {
public:
    /// Taken at creation.
    Ref<TutoView> m_tutoView;

    void StartTuto();
    void StopTuto();
    void OnGameStart();

protected:
    void Awake() override;

private:
    Connection m_gameStart;
};

} // namespace bc
