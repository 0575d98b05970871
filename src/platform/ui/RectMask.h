#pragma once
#include "platform/core/Component.h"

namespace bc {

/// Clips everything below its element to the element's rectangle (its axis-aligned bounds on
/// screen): nothing outside is drawn, and touches outside do not reach what it hides. Works on any
/// container; masks nest (the inner one clips within the outer one). Elements wholly outside a
/// mask are not drawn at all, so a long list behind a small window costs only what shows.
class RectMask : public Component {};

} // namespace bc
