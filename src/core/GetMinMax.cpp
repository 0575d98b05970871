/*
 * Samples a body's vertical speed every update and widens a running minimum and maximum.
 */
#include "core/GetMinMax.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodes.h"
#include "platform/physics/Rigidbody2D.h"

#include <sstream>

namespace bc {

namespace {
std::string Shown(float v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}
} // namespace

void GetMinMax::Update()
{
    const Rigidbody2D* body = rigid.Get();
    if (!body) return;
    const float vy = body->velocity().y;
    // Both extremes start at 0, so a body seen only at -3 and then -5 ends with min -5 and max 0.
    if (vy > max) max = vy;
    if (vy < min) min = vy;
    if (const Input* input = engine().GetModule<Input>(); input && input->GetKey(Keys::Space)) {
        Log::Info("min " + Shown(min));
        Log::Info("max " + Shown(max));
    }
}

} // namespace bc
