// The damage-number ring: a full ring drops its oldest number, all numbers expire in order, and the
// scale phases keep the last scale at their borders.
#include "ui/DemageTextMono.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/view/TextMesh.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Drives the damage numbers by emitting hits and stepping frames of 0.02 s, then reads the ring's
// indices, the text objects and the scale curve. MakeCharacter prepares an inactive text under
// WorldCanvas before adding the component, which is given no reference to it. Emit fills the ring
// data, and the text objects are checked after a frame has run.
DemageTextMono* MakeCharacter() {
    GameObject* canvas = GameObject::Create("WorldCanvas");
    GameObject* text = GameObject::Create("Text", canvas->transform());
    text->AddComponent<TextMesh>();
    text->SetActive(false);
    GameObject* character = GameObject::Create("Hunter");
    character->transform()->SetPosition({1, 2, 0});
    return character->AddComponent<DemageTextMono>();
}
// An empty slot counts as zero, and so does a hidden number.
int Shown(const DemageTextMono* d) {
    int n = 0;
    for (const auto& o : d->demageTexts)
        n += o && o->activeSelf();
    return n;
}
} // namespace

TEST(DemageTextMono, SevenHitsKeepSixNumbersAndAllExpireInOrder) {
    DemageTextMono* d = MakeCharacter();
    for (int hit = 1; hit <= 7; ++hit)
        d->Emit(float(hit));
    EXPECT_EQ(d->demageTexts.size(), 6u) << "one object per slot, made once";
    // Hits 1 to 6 fill slots 0 to 5 and hit 7 overwrites slot 0. The oldest number left is hit 2
    // in slot 1, which is also the next slot to be written.
    EXPECT_EQ(d->removeIdx, 1);
    EXPECT_EQ(d->addOrUseidx, 1);
    EXPECT_EQ(d->demageTextNeedData.demageTextStructs[0].num, 7) << "the seventh replaced the oldest";
    Loop::StepFrames(1, 0.02);
    EXPECT_EQ(Shown(d), 6);
    GameObject* seventh = d->demageTexts[0].get();
    EXPECT_EQ(seventh->GetComponent<TextMesh>()->text, "7");
    EXPECT_EQ(seventh->transform()->position(), Vec3(1.45f, 2.25f, 0));
    EXPECT_EQ(seventh->GetComponent<TextMesh>()->color, d->startColor);

    Loop::StepFrames(int(d->lifeTime / 0.02f) + 2, 0.02);
    EXPECT_EQ(Shown(d), 0);
    EXPECT_TRUE(d->first) << "the ring is empty again";
    d->Emit(12.5f);
    Loop::StepFrames(1, 0.02);
    // Emptying the ring does not rewind it: the write index was still 1, so the new number lands
    // in slot 1.
    EXPECT_EQ(d->demageTexts[1]->GetComponent<TextMesh>()->text, "12.5");
}

TEST(DemageTextMono, ScalePhasesHoldAtTheirBorders) {
    DemageTextMono* d = MakeCharacter();
    d->startSize = {1, 1, 1};
    d->maxSize = {2, 2, 1};
    d->endSize = {0.5f, 0.5f, 1};
    d->rateToMax = 0.2f;
    d->rateToEnd = 0.3f;
    const Vec3 kept{9, 9, 9};
    // The share runs down from 1. Growth covers 1 to 0.8, so 0.9 is halfway from 1 to 2, giving
    // 1.5. Shrinking covers 0.8 to 0.5, so 0.65 is halfway from 2 to 0.5, giving 1.25. At 0.8, at
    // 0.5 and below, the passed-in 9 comes back.
    struct Case {
        float f;
        float scale;
    } cases[] = {{1, 1}, {0.9f, 1.5f}, {0.8f, 9}, {0.65f, 1.25f}, {0.5f, 9}, {0.2f, 9}};
    for (const Case& c : cases)
        EXPECT_NEAR(d->ScaleAt(c.f, kept).x, c.scale, 1e-4f) << "remaining share " << c.f;
}
