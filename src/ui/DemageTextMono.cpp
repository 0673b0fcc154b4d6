// The damage-number ring of a character.
#include "ui/DemageTextMono.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/view/TextMesh.h"
#include "engine/view/ui/Text.h"

#include <cstdio>

// Keeps damage numbers in a ring of records, each paired by slot index with a text object in
// demageTexts. Awake sizes the records and finds the template, so it has to run before Emit. Emit
// writes the record at addOrUseidx; FixedUpdate later walks LiveCount slots from removeIdx and
// lets UpdateSlot draw, drift and expire them. Equal indexes can mean an empty or a full ring, and
// first tells the two apart, so code that moves an index has to keep it in step.
KM_REGISTER_COMPONENT(DemageTextMono);
KM_REGISTER_FIELDS(DemageTextMono);

const engine::FieldTable<DemageTextMono>& DemageTextMono::Fields() {
    static const auto t = engine::FieldTable<DemageTextMono>()
                              .Add("startColor", &DemageTextMono::startColor)
                              .Add("endColor", &DemageTextMono::endColor)
                              .Add("startSize", &DemageTextMono::startSize)
                              .Add("rateToMax", &DemageTextMono::rateToMax)
                              .Add("maxSize", &DemageTextMono::maxSize)
                              .Add("rateToEnd", &DemageTextMono::rateToEnd)
                              .Add("endSize", &DemageTextMono::endSize)
                              .Add("lifeTime", &DemageTextMono::lifeTime)
                              .Add("velocity", &DemageTextMono::velocity)
                              .Add("maxDemageText", &DemageTextMono::maxDemageText);
    return t;
}

namespace {
void SetText(engine::GameObject* o, const std::string& text, engine::Color color) {
    if (auto* mesh = o->GetComponent<engine::TextMesh>()) {
        mesh->text = text;
        mesh->color = color;
    } else if (auto* ui = o->GetComponent<engine::Text>()) {
        ui->SetText(text);
        ui->SetColor(color);
    }
}
} // namespace

std::string DemageTextMono::NumberText(float num) {
    char buffer[32];
    // Seven significant digits hide float noise, so 0.1f prints as 0.1. From 10000000 up the form
    // turns exponential: 12345678 gives 1.234568e+07.
    std::snprintf(buffer, sizeof buffer, "%.7g", double(num));
    return buffer;
}

void DemageTextMono::Awake() {
    // A negative maximum would become a huge size_t, hence the clamp to 0. The record count is
    // fixed here while Next and LiveCount read maxDemageText afresh, so the field must not grow
    // afterwards.
    demageTextNeedData.demageTextStructs.assign(size_t(std::max(maxDemageText, 0)), DemageTextStruct{});
    demageTexts.clear();
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    engine::GameObject* canvas = nullptr;
    if (scene)
        for (engine::GameObject* root : scene->roots())
            if (root->name() == "WorldCanvas") {
                canvas = root;
                break;
            }
    engine::Transform* text = canvas ? canvas->transform()->Find("Text") : nullptr;
    if (!text) throw engine::MissingReference("DemageTextMono: the scene has no \"WorldCanvas/Text\"");
    WorldCanvasContent = canvas;
    obj = text->gameObject();
}

void DemageTextMono::OnEnable() {
    first = true;
    addOrUseidx = 0;
    removeIdx = 0;
}

void DemageTextMono::OnDisable() {
    auto& records = demageTextNeedData.demageTextStructs;
    for (int n = 0, i = removeIdx, live = LiveCount(); n < live; ++n, i = Next(i)) {
        if (i < int(demageTexts.size()))
            if (engine::GameObject* o = demageTexts[i].get()) o->SetActive(false);
        records[i] = DemageTextStruct{};
    }
    removeIdx = addOrUseidx;
}

int DemageTextMono::LiveCount() const {
    if (first || maxDemageText <= 0) return 0;
    // With 6 slots, addOrUseidx 1 and removeIdx 4 give -3, and adding 6 makes 3 live slots: 4, 5
    // and 0.
    const int live = addOrUseidx - removeIdx;
    return live <= 0 ? live + maxDemageText : live; // equal indexes with the ring not empty: full
}

// With 6 slots, the sixth number wraps addOrUseidx to 0, equal to removeIdx with first false:
// full. The seventh moves removeIdx to 1 and overwrites slot 0, whose text object is reused.
void DemageTextMono::Emit(float demageNum) {
    if (maxDemageText <= 0) return;
    // 1. An empty ring starts; a full one drops its oldest number, whose slot is written next.
    if (addOrUseidx == removeIdx) {
        if (first)
            first = false;
        else
            removeIdx = Next(removeIdx);
    }
    // 2. Slots get their text objects in order, on first use.
    if (addOrUseidx >= int(demageTexts.size())) {
        engine::GameObject* canvas = WorldCanvasContent.get();
        engine::GameObject* made =
            obj ? engine::Instantiate(obj.get(), canvas ? canvas->transform() : nullptr) : nullptr;
        if (!made) throw engine::MissingReference("DemageTextMono: no damage-number template");
        demageTexts.push_back(made);
    }
    // 3. A fresh record, 4. then the next slot.
    DemageTextStruct r;
    // Taken once at emission, so the number does not follow the character afterwards.
    r.position = transform()->position() + engine::Vec3{0.45f, 0.25f, 0};
    r.lifeTime = lifeTime;
    r.velocity = velocity;
    r.num = demageNum;
    r.active = true;
    demageTextNeedData.demageTextStructs[addOrUseidx] = r;
    addOrUseidx = Next(addOrUseidx);
}

void DemageTextMono::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    // Oldest first. An expiring slot moves removeIdx on, so the count of live slots is taken first.
    for (int n = 0, i = removeIdx, live = LiveCount(); n < live; ++n, i = Next(i))
        UpdateSlot(i, dt);
}

// With the default shares, f 0.9 is halfway through growing: 0.6 + 0.6 * 0.5 = 0.9 in x and y. At
// f 0.65 it is halfway through shrinking: 1.2 - 0.3 * 0.5 = 1.05. Below 0.5 the last size set
// stays. A share of 0 leaves its range empty, so it is not divided by.
engine::Vec3 DemageTextMono::ScaleAt(float f, engine::Vec3 current) const {
    // A record's first step has its full life left, which resets the scale a reused text object
    // kept from its former number.
    if (f == 1) return startSize;
    if (1 - rateToMax < f && f < 1) return startSize + (maxSize - startSize) * ((1 - f) / rateToMax);
    if (1 - rateToMax - rateToEnd < f && f < 1 - rateToMax)
        return maxSize - (maxSize - endSize) * ((1 - rateToMax - f) / rateToEnd);
    return current;
}

void DemageTextMono::UpdateSlot(int slot, float dt) {
    DemageTextStruct& r = demageTextNeedData.demageTextStructs[slot];
    engine::GameObject* o = slot < int(demageTexts.size()) ? demageTexts[slot].get() : nullptr;
    if (!o) return;
    // 1. Shown where the record says, then drifted.
    o->SetActive(true);
    o->transform()->SetPosition(r.position);
    r.position = r.position + r.dir * dt;
    // 2., 3. The text and its colour over the life.
    const float L = lifeTime, l = r.lifeTime;
    // e rises from 0 towards 1 while alpha falls from 1 towards 0.5, whatever alpha the two
    // colours have; at half life e is 0.5 and alpha 0.75.
    const float e = (L - l) / L;
    engine::Color c{startColor.r - (startColor.r - endColor.r) * e,
                    startColor.g - (startColor.g - endColor.g) * e,
                    startColor.b - (startColor.b - endColor.b) * e, l / L * 0.5f + 0.5f};
    SetText(o, NumberText(r.num), c);
    // 4. The scale phases.
    o->transform()->SetLocalScale(ScaleAt(l / L, o->transform()->localScale()));
    // 5. Expiry.
    r.lifeTime -= dt;
    if (r.lifeTime < 0) {
        r.active = false;
        o->SetActive(false);
        // Moves on without looking at slot, so it relies on the oldest number expiring first;
        // equal starting lives and the oldest-first walk in FixedUpdate provide that.
        removeIdx = Next(removeIdx);
        // The last live number is gone, so equal indexes must now read as empty, not full.
        if (addOrUseidx == removeIdx) first = true;
    }
}
