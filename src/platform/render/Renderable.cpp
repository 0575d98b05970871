/*
 * Keeps a drawable in the Renderer's list while it is enabled, and copies a shared material only
 * when this renderer asks for its own.
 */
#include "platform/render/Renderable.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace bc {

Renderable::Renderable() : m_material(std::make_shared<Material>()) {}

void Renderable::SetDepth(int depth)
{
    if (m_depth == depth) return;
    m_depth = depth;
    // Without a renderer the depth is just stored; the sort reads it later.
    if (auto* r = engine().GetModule<Renderer>()) r->MarkOrderDirty();
}

Material& Renderable::material()
{
    // Copies once; later calls return the same copy until another material is shared.
    if (!m_ownsMaterial) {
        m_material = std::make_shared<Material>(*m_material);
        m_ownsMaterial = true;
    }
    return *m_material;
}

void Renderable::SetSharedMaterial(std::shared_ptr<Material> material)
{
    m_material = material ? std::move(material) : std::make_shared<Material>();
    m_ownsMaterial = false;
}

uint64_t Renderable::DrawCreationOrder() const
{
    return gameObject().CreationIndex();
}

void Renderable::OnEnable()
{
    if (auto* r = engine().GetModule<Renderer>()) r->AddDrawable(*this);
    OnRenderEnable();
}

void Renderable::OnDisable()
{
    // Reverse of OnEnable, so both hooks run while still registered.
    OnRenderDisable();
    if (auto* r = engine().GetModule<Renderer>()) r->RemoveDrawable(*this);
}

} // namespace bc
