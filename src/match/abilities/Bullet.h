// The homing projectile of towers, skill buildings and skills. A defence bullet flies at the hunter (or
// small zombie) of its target record, a hunter bullet at a build spot; it re-aims every frame, reports
// its arrival through an event and hides itself to return to its shooter's pool. A plain component:
// bullets keep flying while the match is paused.
// Records are assigned, never copy-constructed: the small-zombie handle in them is declared only.
#pragma once

#include "match/characters/SmallHunter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "match/HunterDistance.h"

#include <functional>
#include <string>

namespace engine {
class SpriteRenderer;
}
class BuildingGround;
class SmallHunter;

enum class BulletDir { ALL = 0, Horizontal = 1 };

class Bullet : public engine::Component {
public:
    using BulletOnHitActiveEvent = engine::Event<const HunterDistance&>;
    using HunterBulletOnHitActiveEvent = engine::Event<BuildingGround*>;
    using PlayHitAudio = std::function<void()>;

    /// Arrival distances: a defence bullet hits within 0.35, a hunter bullet within 0.1.
    static constexpr float kHitDistance = 0.35f;
    static constexpr float kSpotHitDistance = 0.1f;

    engine::Ref<engine::SpriteRenderer> Image;
    engine::Ref<engine::Transform> BulletTransform; // turned toward the target; Image's when unset
    BulletDir Dir = BulletDir::ALL;
    bool AutoHide = true;
    float Speed = 6;
    BulletOnHitActiveEvent OnHit;
    HunterBulletOnHitActiveEvent OnHunterHit;
    HunterDistance _hunterDistance;
    engine::Ref<BuildingGround> _target;
    bool _isHunter = false;
    engine::Vec3 _dir;
    float angle = 0;
    PlayHitAudio playHitAudio;
    std::function<void(SmallHunter*)> OnSmallHunterHit;

    static const engine::FieldTable<Bullet>& Fields();

    /// A defence bullet at `hd`; the sprite "TileImage/" + path goes on Image when loaded.
    void Init(const std::string& path, const HunterDistance& hd);
    /// The same, with the sprite named by the spot's bulletPath.
    void Init(BuildingGround* ground, const HunterDistance& hd);
    /// A hunter bullet at the spot (for good: nothing turns it back).
    void Init(BuildingGround* target);
    void Init(const HunterDistance& hd) { _hunterDistance = hd; }
    /// Aims at `target`: the flight direction and the picture's turn.
    void MatchDir(const engine::Transform* target);

    void Awake() override;
    void Update() override;

private:
    /// One frame's flight toward `target`, at most to it.
    void Move(const engine::Transform* target);
    void Hide();
};
