#pragma once
#include "content/AppOptions.h"

namespace bc {

/// --render-level N --out FILE.png [--seed S] [--cohort NAME] [--remote-config FILE] [--quality Q]:
/// builds level N as entering the menu would (same level data choice, cohort, remote records and
/// tier), seeded with S (default 1) right before the build, and draws the whole level, every step,
/// to a PNG. Nothing of the player's stored progress is read or written.
/// Returns the exit code: 0, 2 without --out, 3 on broken content, 1 when drawing or writing fails.
int RenderLevelToPng(const AppOptions& options);

} // namespace bc
