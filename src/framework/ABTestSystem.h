// Holder of the A/B switches, placed in the first scene (no code creates it). When it wakes it becomes
// ABTestSystem::Instance() and its object is kept across scene changes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class ABTestSystem : public engine::Component {
public:
    /// The instance that woke last, or nullptr when none lives.
    static ABTestSystem* Instance();

    /// True: the level map shows only the levels of the player's current chapter; false: every level.
    /// Set in the scene.
    bool ChapterEnable = false;
    /// Set by SetABTestData; read by nothing.
    bool MainCherEnable = false;

    void Awake() override;
    /// ChapterEnable off, MainCherEnable on.
    void SetABTestData();

    static const engine::FieldTable<ABTestSystem>& Fields();
};
