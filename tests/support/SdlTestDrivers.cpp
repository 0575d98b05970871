#include <cstdlib>

namespace {
// The tests never open a real sound device or window, however they are started (ctest or by
// hand); a test that wants another driver sets its own before initialising SDL.
const bool g_sdlDummyDrivers = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    return true;
}();
} // namespace
