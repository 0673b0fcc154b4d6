// Base of everything drawn on a canvas (images, texts): a colour, whether pointer events hit it, an
// optional material, and the mesh it contributes, built in its RectTransform's local space by
// OnPopulateMesh (subclasses override it for custom meshes). The tint set by CrossFadeColor (button
// transitions) multiplies the colour; fades are applied at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/view/Sprite.h"
#include "engine/view/VertexHelper.h"
#include "engine/view/ui/Material.h"
#include "engine/view/ui/ResetOnCopy.h"

#include <string>

namespace engine {

class Camera;
class Canvas;
class DrawContext;
class RectTransform;

class Graphic : public Component {
public:
    Color color() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool on) { m_RaycastTarget = on; }
    /// nullptr: the default material.
    Material* material() const { return Material::ByName(m_Material); }
    void SetMaterial(Material* m) { m_Material = m ? m->name : ""; }

    RectTransform* rectTransform() const;
    /// The nearest canvas at or above this object.
    Canvas* canvas() const;
    /// The rect the mesh fills (no pixel snapping here).
    Rect GetPixelAdjustedRect() const;

    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color tint() const { return tint_; }

    /// Layout and mesh are rebuilt every frame; these only ask for a layout pass.
    void SetAllDirty();
    void SetVerticesDirty() {}
    void SetLayoutDirty();

    /// Builds the mesh; the default fills the rect with the colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    /// The sprite drawn (nullptr-like empty Sprite: plain colour).
    virtual Sprite mainSprite() const { return {}; }
    /// True when a pointer at `screen` hits this graphic (inside its rect by default).
    virtual bool Raycast(Vec2 screen, const Camera* eventCamera) const;
    /// Appends this graphic's commands; `alpha` is the canvas groups' product.
    virtual void Draw(DrawContext& ctx, float alpha);

    void OnEnable() override;
    void OnDisable() override;

    static const FieldTable<Graphic>& Fields();

protected:
    Color m_Color = Color::White();
    bool m_RaycastTarget = true;
    std::string m_Material;
    Color tint_ = Color::White();

private:
    mutable ResetOnCopy<RectTransform*> rectTransform_;
};

} // namespace engine
