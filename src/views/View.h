#pragma once
#include "core/SingletonMB.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace bc {

template <class T = void> class View;

/// The plain view base, `View<>`: no behaviour of its own (the drawer shop derives from it).
template <> class View<void> : public Component {
};

/// A screen that fades in and out on real time, so the speed-up never hurries a screen. The
/// screen's object carries the CanvasGroup (added here when the template has none); the group stops
/// taking touches the moment a fade starts and takes them again only once fully shown.
template <class T> class View : public SingletonMB<T> {
public:
    float m_FadeInDuration = 0.3f;
    float m_FadeOutDuration = 0.3f;
    bool m_Visible = false;
    /// Set by the template before creation.
    bool m_VisibleAtStart = false;
    Ref<CanvasGroup> m_Group;
    /// Real time at which the running fade began.
    double m_StartTime = 0;
    float m_Duration = 0;
    bool m_InTransition = false;
    /// Direction of the running fade: true = in.
    bool m_InOrOut = false;

    /// Always fades in, from transparent, even when already shown.
    virtual void Show() { Transition(true); }
    /// Fades out, only when shown.
    virtual void Hide()
    {
        if (m_Visible) Transition(false);
    }

protected:
    void Awake() override
    {
        SingletonMB<T>::Awake();
        GameObject& self = this->gameObject();
        CanvasGroup* group = self.template GetComponent<CanvasGroup>();
        if (!group) group = &self.template AddComponent<CanvasGroup>();
        m_Group = Ref<CanvasGroup>(group);
        m_Visible = m_VisibleAtStart;
        SetGroup(m_Visible ? 1.0f : 0.0f, m_Visible);
    }

    void Update() override
    {
        if (!m_InTransition) return;
        const double t =
            m_Duration > 0 ? (this->engine().time().realtimeSinceStartup() - m_StartTime) / m_Duration : 1.0;
        if (t < 1) {
            if (CanvasGroup* g = m_Group.Get()) g->SetAlpha(static_cast<float>(m_InOrOut ? t : 1 - t));
            return;
        }
        m_InTransition = false;
        SetGroup(m_InOrOut ? 1.0f : 0.0f, m_InOrOut);
    }

    void Transition(bool _InOrOut)
    {
        m_Visible = _InOrOut;
        m_StartTime = this->engine().time().realtimeSinceStartup();
        m_InTransition = true;
        m_InOrOut = _InOrOut;
        m_Duration = _InOrOut ? m_FadeInDuration : m_FadeOutDuration;
        if (CanvasGroup* g = m_Group.Get()) {
            g->SetInteractable(false);
            g->SetBlocksRaycasts(false);
            if (_InOrOut) g->SetAlpha(0);
        }
        if (m_Duration <= 0) Update(); // no fade: done at once
    }

private:
    void SetGroup(float alpha, bool active)
    {
        if (CanvasGroup* g = m_Group.Get()) {
            g->SetAlpha(alpha);
            g->SetInteractable(active);
            g->SetBlocksRaycasts(active);
        }
    }
};

} // namespace bc
