// Ready-made tweens of transforms, UI rectangles, graphics (images, texts), canvas groups and
// sprites. Each targets what it changes, so it dies with its object. Values are read when the tween
// starts; the X and Y moves touch one axis only, so a move on x and one on y can run together; fades
// touch only alpha, colours every channel.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"

#include "engine/view/SpriteRenderer.h"
#include "engine/view/ui/CanvasGroup.h"
#include "engine/view/ui/Graphic.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/ScrollRect.h"

namespace engine {

enum class RotateMode {
    Shortest, // turns by at most 180 degrees towards the end angle
    Full,     // turns through the whole difference (-3600 turns ten times)
};

Tween TweenMove(Transform* t, Vec3 to, float duration);
Tween TweenMoveX(Transform* t, float to, float duration);
Tween TweenMoveY(Transform* t, float to, float duration);
Tween TweenLocalMove(Transform* t, Vec3 to, float duration);
Tween TweenLocalMoveX(Transform* t, float to, float duration);
Tween TweenLocalMoveY(Transform* t, float to, float duration);

/// Local scale to `to`; the float form scales every axis to the same value.
Tween TweenScale(Transform* t, Vec3 to, float duration);
Tween TweenScale(Transform* t, float to, float duration);

/// Rotation about z in degrees, in world space or relative to the parent.
Tween TweenRotate(Transform* t, float toDegrees, float duration, RotateMode mode = RotateMode::Shortest);
Tween TweenLocalRotate(Transform* t, float toDegrees, float duration, RotateMode mode = RotateMode::Shortest);

/// Springs the local scale by `punch` and back, `vibrato` swings in all, each weaker than the last;
/// `elasticity` (0..1) sets how far it swings back past the start. Ends on the start scale.
Tween TweenPunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
/// Shakes the local position by up to `strength` in x and y, dying away, as an offset over whatever
/// else moves the transform; the offset is gone at the end. Deterministic (it draws nothing from the
/// game's random source).
Tween TweenShakePosition(Transform* t, float duration, float strength, int vibrato = 10);

/// A UI rectangle's anchored position, and its size beyond its anchors (sizeDelta).
Tween TweenAnchorPos(RectTransform* t, Vec2 to, float duration);
Tween TweenAnchorPosX(RectTransform* t, float to, float duration);
Tween TweenAnchorPosY(RectTransform* t, float to, float duration);
Tween TweenSize(RectTransform* t, Vec2 to, float duration);
/// A scroll view's normalised position ((0, 0) lower left, (1, 1) upper right).
Tween TweenNormalizedPos(ScrollRect* s, Vec2 to, float duration);

/// Alpha of an image or text, of a canvas group (its whole subtree), of a sprite.
Tween TweenFade(Graphic* g, float toAlpha, float duration);
Tween TweenFade(CanvasGroup* g, float toAlpha, float duration);
Tween TweenFade(SpriteRenderer* s, float toAlpha, float duration);
/// Colour of an image or text (text colour), of a sprite.
Tween TweenColor(Graphic* g, Color to, float duration);
Tween TweenColor(SpriteRenderer* s, Color to, float duration);

/// The signed difference from `from` to `to` in degrees, in (-180, 180].
float DeltaAngle(float from, float to);

namespace detail {
/// The punch's factor at progress `f` (0..1): swings that die away to 0 at the end.
float PunchWave(float f, int vibrato, float elasticity);
/// The shake's offset at progress `f` (0..1): zero at the end.
Vec3 ShakeOffset(float f, float strength, int vibrato);
} // namespace detail

} // namespace engine
