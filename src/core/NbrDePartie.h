#pragma once

namespace bc {

/// Count of games started, kept in the settings store.
class NbrDePartie {
public:
    static int Get();
    static void Add();
};

} // namespace bc
