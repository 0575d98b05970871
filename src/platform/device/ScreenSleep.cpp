/*
 * Stores the sleep choice first, then passes it to SDL only if video is already running.
 */
#include "platform/device/ScreenSleep.h"

#include <SDL.h>

namespace bc {

void ScreenSleep::SetTimeout(Timeout timeout)
{
    s_timeout = timeout;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (timeout == Timeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

} // namespace bc
