/*
 * Finds the widest level once at creation, derives the camera's half height from it, and fits
 * again whenever the screen size changes. Each fit starts from the base size saved before the
 * first one, so repeated fits do not add up and a widened window gets its earlier view back.
 */
#include "player/LevelCameraFit.h"

#include "core/LevelContent.h"
#include "core/LevelContentModule.h"
#include "core/RemoteConfigLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace bc {

float LevelCameraFit::OrthographicSizeFor(float levelWidth, float aspect, float baseSize, float margin)
{
    // Also covers a level width of 0, which is what remains when no content was found.
    if (!(aspect > 0) || !(levelWidth > 0)) return baseSize;
    // Width 15 with margin 0.9375 needs a half width of 8.4375: at aspect 0.5625 that gives 15, at
    // 0.45 it gives 18.75.
    return std::max(baseSize, (levelWidth * 0.5f + margin) / aspect);
}

float LevelCameraFit::WidestLevel(const LevelContent& content, bool wideLevels)
{
    if (wideLevels) return content.wide ? content.wide->Width : 0.0f;
    float widest = 0;
    auto consider = [&widest](const std::shared_ptr<const LevelData>& d) {
        if (d) widest = std::max(widest, d->Width);
    };
    for (const auto& d : content.regular)
        consider(d);
    for (const auto& d : content.special)
        consider(d);
    consider(content.single);
    consider(content.bonus);
    consider(content.alternate);
    return widest;
}

void LevelCameraFit::Awake()
{
    m_camera = Ref<Camera>(gameObject().GetComponent<Camera>());
    if (const Camera* camera = m_camera.Get()) m_baseSize = camera->orthographicSize;
    // Before the level manager, which reads the screen's width from the camera at its creation.
    if (const auto* module = engine().GetModule<LevelContentModule>(); module && module->Content())
        m_levelWidth = WidestLevel(*module->Content(), RemoteConfigLoader::BiggerLevelConfig.IsEnabled);
    Fit();
}

void LevelCameraFit::Update()
{
    // A window made narrower keeps the level in view.
    if (const Camera* camera = m_camera.Get(); camera && camera->ScreenSize() != m_fittedFor) Fit();
}

void LevelCameraFit::Fit()
{
    Camera* camera = m_camera.Get();
    if (!camera) return;
    // Stored before resizing, so Update stays idle until the size differs again.
    m_fittedFor = camera->ScreenSize();
    camera->orthographicSize = OrthographicSizeFor(m_levelWidth, camera->aspect(), m_baseSize, sideMargin);
}

} // namespace bc
