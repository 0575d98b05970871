/*
 * Keeps a scene object's tree links, component list and active state in step. Parent and child
 * refer to each other by raw pointer, while components are held by shared pointer. SetActive and
 * SetParent both end in RefreshActiveInHierarchy, which carries the combined flag down the tree
 * and has the engine wake or deactivate objects where it changed.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace bc {

GameObject::GameObject(Engine& engine, std::string name_)
    : name(std::move(name_)), m_engine(engine), m_transform(*this)
{
}

GameObject::~GameObject() = default;

void GameObject::AttachComponent(std::shared_ptr<Component> c)
{
    assert(!m_destroyPending && "adding a component to a destroyed object");
    // The back pointer is set before the engine hears of the component, and the reference is taken
    // before the move empties c.
    c->m_gameObject = this;
    Component& ref = *c;
    m_components.push_back(std::move(c));
    m_engine.OnComponentAttached(ref);
}

GameObject* GameObject::FindChild(const std::string& childName) const
{
    for (auto* ch : m_children)
        if (ch->name == childName) return ch;
    return nullptr;
}

bool GameObject::IsKeptOnLoad() const
{
    const GameObject* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root->m_keepOnLoad;
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out)
{
    // Appends without clearing out, so a parent comes before its descendants.
    out.push_back(this);
    for (auto* ch : m_children)
        ch->CollectSubtree(out);
}

void GameObject::SetActive(bool active)
{
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    // A root counts as having an active parent.
    RefreshActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive)
{
    const bool now = parentActive && m_activeSelf;
    if (now != m_activeInHierarchy) {
        m_activeInHierarchy = now;
        if (now) {
            if (!m_awaitingAwake) m_engine.WakeObject(*this);
        } else {
            // Indexing and rereading the size keeps the loop valid if a call adds components.
            for (size_t i = 0; i < m_components.size(); ++i)
                m_engine.DeactivateComponent(*m_components[i]);
        }
    }
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->RefreshActiveInHierarchy(m_activeInHierarchy);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays)
{
    if (newParent == m_parent) return;
    for (GameObject* p = newParent; p; p = p->m_parent)
        assert(p != this && "an object cannot become its own descendant");
    // World values must be read while the old parent is still linked.
    const Vec3 worldPos = m_transform.position();
    const float worldRot = m_transform.rotation();
    const Vec3 worldScale = m_transform.lossyScale();
    if (m_parent) std::erase(m_parent->m_children, this);
    m_parent = newParent;
    if (m_parent) m_parent->m_children.push_back(this);
    if (worldPositionStays) {
        m_transform.SetPosition(worldPos);
        m_transform.SetRotation(worldRot);
        const Vec3 ps = m_parent ? m_parent->transform().lossyScale() : Vec3::One();
        // World scale 6 under parent scale 2 gives local 3; a parent axis of 0 keeps 6 instead of
        // dividing.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        m_transform.SetLocalScale(
            {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    m_transform.Touch();
    RefreshActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

} // namespace bc
