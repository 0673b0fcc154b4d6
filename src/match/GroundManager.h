// A grid of ground cells, 7 columns by 5 rows, each with a build spot, and a lookup of build-spot ids
// in it. Kept across scene changes.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "framework/PersistentSingleton.h"

#include <vector>

class GroundManager : public PersistentSingleton<GroundManager> {
public:
    engine::Ref<engine::GameObject> GroundCell;
    engine::Ref<engine::GameObject> Ground;
    std::vector<engine::Ref<engine::GameObject>> Cells;
    int cellWidth = 1;
    int cellHeight = 1;

    static const engine::FieldTable<GroundManager>& Fields();

    /// Whether the build spot of any cell holds the building `id`.
    bool MatchID(int id) const;
    /// Lays out the cells column by column, top row first.
    void Start() override;
};
