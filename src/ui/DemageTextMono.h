// DemageTextMono: the damage numbers of one character, a fixed ring of text objects made once per slot
// under the scene's root "WorldCanvas" from its child "Text". Health shows a hurt through Emit; the ring
// moves, fades and scales its numbers in the physics step. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/MathJson.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

/// One damage number's state.
struct DemageTextStruct {
    engine::Vec3 dir{1, 0.25f, 0}; // right + 0.25 x up, per second
    float lifeTime = 0;            // seconds left
    engine::Vec3 position;         // where it is drawn next
    bool active = false;
    float num = 0;
    float velocity = 0; // copied from the component; the motion does not use it
};

struct DemageTextNeedData {
    std::vector<DemageTextStruct> demageTextStructs;
};

class DemageTextMono : public engine::Component {
public:
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::GameObject> WorldCanvasContent;
    engine::Color startColor{1, 0.25f, 0.2f, 1};
    engine::Color endColor{1, 0.85f, 0.3f, 1};
    engine::Vec3 startSize{0.6f, 0.6f, 1};
    /// Share of the life spent growing from startSize to maxSize.
    float rateToMax = 0.2f;
    engine::Vec3 maxSize{1.2f, 1.2f, 1};
    /// Share of the life spent shrinking from maxSize to endSize after the growing phase.
    float rateToEnd = 0.3f;
    engine::Vec3 endSize{0.9f, 0.9f, 1};
    float lifeTime = 1;
    float velocity = 1;
    int maxDemageText = 6;
    DemageTextNeedData demageTextNeedData;
    /// Text object of each slot, made on the slot's first use.
    std::vector<engine::Ref<engine::GameObject>> demageTexts;
    /// Slot the next number is written to.
    int addOrUseidx = 0;
    /// Oldest live slot.
    int removeIdx = 0;
    /// True while the ring is empty (the two indexes are then equal).
    bool first = true;

    static const engine::FieldTable<DemageTextMono>& Fields();

    /// Makes the empty ring and finds "WorldCanvas" and its child "Text" among the active scene's roots
    /// (an error ends the hook when they are missing).
    void Awake() override;
    void OnEnable() override;
    /// Hides every live number and empties its slot.
    void OnDisable() override;
    /// Moves, colours and scales every live number; expires the ones whose life is over.
    void FixedUpdate() override;

    /// Shows one damage number over the character; a full ring drops its oldest number.
    void Emit(float demageNum);

    /// The slot after `i`, wrapping to 0.
    int Next(int i) const { return i + 1 > maxDemageText - 1 ? 0 : i + 1; }
    /// The scale for the remaining-life share `f` (1 at emission), or `current` when no phase applies.
    engine::Vec3 ScaleAt(float f, engine::Vec3 current) const;
    /// A number in its default text form: 12 "12", 12.5 "12.5".
    static std::string NumberText(float num);

    /// Slots from removeIdx up to addOrUseidx: 0 when empty, maxDemageText when full.
    int LiveCount() const;

private:
    void UpdateSlot(int slot, float dt);
};
