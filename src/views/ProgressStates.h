#pragma once

namespace bc {

/// A level's place in its world's gauge.
enum class LevelState { next = 0, actual = 1, completed = 2 };
/// A segment of a progress bar.
enum class ItemState { Empty = 0, WaitingToFill = 1, Filling = 2, Filled = 3 };
/// A slot at a segment's end.
enum class SlotState { Hidden = 0, Empty = 1, Filled = 2 };

} // namespace bc
