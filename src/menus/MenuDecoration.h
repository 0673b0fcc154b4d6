// Menu scene pieces that only act on their own: two animated figures as decoration (a walking farmer
// and a running zombie), an idle character, and the developer's key hook that opens the skin page
// with A and hides it with B.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/motion/SkeletonGraphic.h"
#include "data/IndexedRows.h"
#include "data/tables/Skin.h"

#include <string>

class Dallowen : public engine::Component {
public:
    engine::Ref<engine::SkeletonGraphic> FarmerSkeletonGraphic, ZombineSkeletonGraphic;
    RowList<Skin> charSkins, zombineSkins;
    std::shared_ptr<const Skin> usdChar, usdZombine;

    void Awake() override;
    /// The saved skin in use of character type 1 or 2 (a waiting trial does not count); 0 otherwise.
    static int GetUseByCherType(int type);

    static const engine::FieldTable<Dallowen>& Fields();

private:
    static engine::Task<void> ShowFigure(engine::Ref<engine::SkeletonGraphic> view, float scale, std::string data,
                                         std::string skin, std::string animation);
};

class PlayerCtrl : public engine::Component {
public:
    // The menu is all on a screen canvas, so the idle figure is a UI skeleton.
    engine::Ref<engine::SkeletonGraphic> skeletonAnimation;
    std::string idle = "idle";
    std::string currentState;

    void Start() override;
    /// "Idle" plays the idle animation, looping; any other state does nothing.
    void SetCharacterState(const std::string& state);
    void SetAnimation(const std::string& animation, bool loop, float timeScale);

    static const engine::FieldTable<PlayerCtrl>& Fields();
};

class CodeTest : public engine::Component {
public:
    engine::Ref<engine::GameObject> aa; // holds the skin page

    void Update() override;

    static const engine::FieldTable<CodeTest>& Fields();
};
