#pragma once

namespace bc {

class GameObject;

/// The debug tools of a windowed run, kept across scene loads: the debug hooks, the options object
/// of the debug panel with its probes, and the panel's sections of the remote records and balls.
void BuildDebugTools(GameObject& root);
/// The pool demonstration: a PoolManager and a PoolGenerator of small rising discs.
void BuildPoolDemo(GameObject& root);
/// The ball-pool load test over its catcher.
void BuildBallLoadTest(GameObject& root);

} // namespace bc
