/*
 * Counts the delay down in a coroutine; the value is read once at start, so later changes do
 * nothing.
 */
#include "gameplay/DestroyMe.h"

#include "platform/core/Engine.h"

namespace bc {

void DestroyMe::Start()
{
    if (delay > 0) StartCoroutine(DestroyLater(delay));
}

Task DestroyMe::DestroyLater(float seconds)
{
    co_await wait(seconds);
    destroyme();
}

void DestroyMe::destroyme()
{
    engine().Destroy(gameObject());
}

} // namespace bc
