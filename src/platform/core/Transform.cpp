/*
 * Derives world position, rotation and scale by walking the parent chain anew on each call, with
 * nothing cached. Points climb through scale, rotation and offset, and come down through the same
 * steps undone in reverse. World setters convert into the parent's space and end in the local
 * setters, which advance the version that WorldVersion sums.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace bc {

namespace {
Vec2 Rotate(Vec2 v, float degrees)
{
    if (degrees == 0) return v;
    const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
} // namespace

Transform* Transform::parent() const
{
    GameObject* p = m_owner.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 p)
{
    m_localPosition = p;
    Touch();
}

void Transform::SetLocalRotation(float degrees)
{
    m_localRotation = degrees;
    Touch();
}

void Transform::SetLocalScale(Vec3 s)
{
    m_localScale = s;
    Touch();
}

Vec3 Transform::TransformPoint(Vec3 local) const
{
    // Scale, then rotation, then offset: with scale 2, rotation 90 and position (5, 0), local (1,
    // 0) becomes (2, 0), then (0, 2), then (5, 2).
    const Vec2 scaled{local.x * m_localScale.x, local.y * m_localScale.y};
    const Vec2 r = Rotate(scaled, m_localRotation);
    Vec3 inParent{r.x + m_localPosition.x, r.y + m_localPosition.y,
                  local.z * m_localScale.z + m_localPosition.z};
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const
{
    const Transform* p = parent();
    const Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    const Vec2 d = Rotate({inParent.x - m_localPosition.x, inParent.y - m_localPosition.y}, -m_localRotation);
    // A zero scale cannot be undone, so that axis gives 0 instead of infinity.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(d.x, m_localScale.x), div(d.y, m_localScale.y),
            div(inParent.z - m_localPosition.z, m_localScale.z)};
}

Vec2 Transform::TransformDirection(Vec2 local) const
{
    return Rotate(local, rotation());
}

Vec3 Transform::position() const
{
    const Transform* p = parent();
    return p ? p->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vec3 world)
{
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

float Transform::rotation() const
{
    const Transform* p = parent();
    return p ? p->rotation() + m_localRotation : m_localRotation;
}

void Transform::SetRotation(float degrees)
{
    const Transform* p = parent();
    SetLocalRotation(p ? degrees - p->rotation() : degrees);
}

Vec3 Transform::lossyScale() const
{
    const Transform* p = parent();
    return p ? Vec3::Scale(p->lossyScale(), m_localScale) : m_localScale;
}

uint64_t Transform::WorldVersion() const
{
    // Each Touch adds one to one term, so the sum grows while the chain stays the same.
    uint64_t v = m_version;
    for (const Transform* p = parent(); p; p = p->parent())
        v += p->m_version;
    return v;
}

} // namespace bc
