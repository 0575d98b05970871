#pragma once
#include "platform/core/Math.h"

#include <cstdint>

namespace bc {

class GameObject;

/// Position (world units), rotation (degrees about the view axis, counter-clockwise) and scale of
/// a GameObject relative to its parent. World values are derived through the parent chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return m_owner; }
    [[nodiscard]] Transform* parent() const;

    [[nodiscard]] Vec3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p);
    [[nodiscard]] float localRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees);
    [[nodiscard]] Vec3 localScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s);

    [[nodiscard]] Vec3 position() const;
    void SetPosition(Vec3 p);
    [[nodiscard]] float rotation() const;
    void SetRotation(float degrees);
    /// World scale as the product of the chain's scales (rotation ignored).
    [[nodiscard]] Vec3 lossyScale() const;

    /// Local point → world point.
    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
    /// World point → local point.
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;
    /// Local direction → world direction (rotation only).
    [[nodiscard]] Vec2 TransformDirection(Vec2 local) const;
    [[nodiscard]] Vec2 up() const { return TransformDirection({0, 1}); }
    [[nodiscard]] Vec2 right() const { return TransformDirection({1, 0}); }

    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    /// Grows whenever this transform or one of its ancestors changes: compare with a saved value to
    /// know whether the world placement moved.
    [[nodiscard]] uint64_t WorldVersion() const;
    [[nodiscard]] uint64_t LocalVersion() const { return m_version; }

private:
    friend class GameObject;
    void Touch() { ++m_version; }
    GameObject& m_owner;
    Vec3 m_localPosition{};
    float m_localRotation = 0;
    Vec3 m_localScale{1, 1, 1};
    uint64_t m_version = 1;
};

} // namespace bc
