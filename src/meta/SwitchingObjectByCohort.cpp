/*
 * Turns one yes-or-no match into a visible look and a material. The public and start-up methods
 * work out the match and pass it to ShowLook and GiveMaterial, so a subclass can reuse both with a
 * condition of its own.
 */
#include "meta/SwitchingObjectByCohort.h"

#include "core/Cohort.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderable.h"

namespace bc {

bool SwitchingObjectByCohort::CohortMatches() const
{
    return CurrentCohort() == m_CohortName;
}

void SwitchingObjectByCohort::ApplyMaterial(const std::shared_ptr<Material>& material)
{
    GiveMaterial(material, CohortMatches());
}

void SwitchingObjectByCohort::SetUpAtStart()
{
    ShowLook(CohortMatches());
}

void SwitchingObjectByCohort::ShowLook(bool match)
{
    for (const Ref<GameObject>& o : m_disableIfNot)
        if (GameObject* object = o.Get()) object->SetActive(!match);
    // Runs second, so an object in both lists ends up following m_enableIf.
    for (const Ref<GameObject>& o : m_enableIf)
        if (GameObject* object = o.Get()) object->SetActive(match);
}

void SwitchingObjectByCohort::GiveMaterial(const std::shared_ptr<Material>& material, bool match)
{
    // A null material leaves the renderers with the one they have.
    if (!match || !material) return;
    for (const Ref<GameObject>& o : m_enableIf)
        if (GameObject* object = o.Get())
            if (Renderable* renderer = object->GetComponent<Renderable>())
                renderer->SetSharedMaterial(material);
}

} // namespace bc
