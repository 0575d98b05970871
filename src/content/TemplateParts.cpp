/*
 * Builds the parts of level templates: the helpers create a child object or add a component, set
 * it up and return a reference, so the caller can go on adjusting it. ThemedShape combines them,
 * making two looks and entering both in a theme switch, so ThemeSwitch has to be called first;
 * DecorMaterial can supply its classic material.
 */
#include "content/TemplateParts.h"

#include "core/CohortNames.h"
#include "meta/SwitchThemeByCohort.h"
#include "meta/ThemeContentModule.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/WorldText.h"

namespace bc::TemplateParts {

// Position and scale are relative to the parent, which also provides the engine that creates the
// child.
GameObject& Child(GameObject& parent, const char* name, Vec3 localPosition, Vec3 localScale)
{
    GameObject& child = parent.engine().CreateObject(name, &parent);
    child.transform().SetLocalPosition(localPosition);
    child.transform().SetLocalScale(localScale);
    return child;
}

ShapeRenderer& Shape(GameObject& object, ShapeKind kind, Vec2 size, Vec2 offset, Color color, int depth)
{
    auto& shape = object.AddComponent<ShapeRenderer>();
    shape.kind = kind;
    shape.size = size;
    shape.offset = offset;
    shape.SetColor(color);
    shape.SetDepth(depth);
    return shape;
}

BoxCollider2D& Box(GameObject& object, Vec2 size, Vec2 offset, bool trigger)
{
    auto& box = object.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetOffset(offset);
    box.SetTrigger(trigger);
    return box;
}

CircleCollider2D& Circle(GameObject& object, float radius, bool trigger)
{
    auto& circle = object.AddComponent<CircleCollider2D>();
    circle.SetRadius(radius);
    circle.SetTrigger(trigger);
    return circle;
}

WorldText& Text(GameObject& object, std::string text, float fontSize, Color color, int depth)
{
    auto& t = object.AddComponent<WorldText>();
    t.SetText(std::move(text));
    t.fontSize = fontSize;
    t.SetColor(color);
    t.SetDepth(depth);
    return t;
}

SwitchThemeByCohort& ThemeSwitch(GameObject& root)
{
    auto& themeSwitch = root.AddComponent<SwitchThemeByCohort>();
    themeSwitch.m_CohortName = CohortNames::ZoningTheme;
    return themeSwitch;
}

// Null when the engine has no theme module or its content is not loaded, so callers need a
// fallback colour. An index other than 1 gives the second material.
std::shared_ptr<Material> DecorMaterial(const GameObject& anyObject, int index)
{
    // The loaded themes own the decor materials; the theme manager recolours those same ones.
    const auto* module = anyObject.engine().GetModule<ThemeContentModule>();
    if (!module || !module->Content()) return nullptr;
    return index == 1 ? module->Content()->decor1 : module->Content()->decor2;
}

ShapeRenderer& ThemedShape(SwitchThemeByCohort& themeSwitch, GameObject& object, ShapeKind kind, Vec2 size,
                           Vec2 offset, const std::shared_ptr<Material>& classic, Color fallback, int depth)
{
    GameObject& look = Child(object, "Look");
    ShapeRenderer& shape = Shape(look, kind, size, offset, fallback, depth);
    // Set after Shape() has given the fallback colour, which remains when `classic` is null.
    if (classic) shape.SetSharedMaterial(classic);
    GameObject& themed = Child(object, "ThemeLook");
    Shape(themed, kind, size, offset, fallback, depth);
    // Both looks are built up front; the list each one is in tells the switch when to show it.
    themeSwitch.m_disableIfNot.emplace_back(look);
    themeSwitch.m_enableIf.emplace_back(themed);
    return shape;
}

} // namespace bc::TemplateParts
