// The ground grid.
#include "match/GroundManager.h"

#include "match/BuildingGround.h"

// Clones a template cell into a grid at start and keeps the clones, which the id lookup later
// walks one by one. Without a template Start lays out nothing.
KM_REGISTER_COMPONENT(GroundManager);

const engine::FieldTable<GroundManager>& GroundManager::Fields() {
    static const auto t = engine::FieldTable<GroundManager>()
                              .Add("GroundCell", &GroundManager::GroundCell)
                              .Add("Ground", &GroundManager::Ground)
                              .Add("cellWidth", &GroundManager::cellWidth)
                              .Add("cellHeight", &GroundManager::cellHeight);
    return t;
}
KM_REGISTER_FIELDS(GroundManager);

void GroundManager::Start() {
    if (!GroundCell) return;
    for (int i = 0; i <= 6; ++i)
        for (int n = 2; n >= -2; --n) {
            engine::GameObject* cell =
                engine::Instantiate(GroundCell.get(), Ground ? Ground->transform() : nullptr);
            // Centres the grid on its parent: columns run from -3 to 3 and rows from 2 to -2, so a
            // cellWidth of 2 puts the first column at x = -6.
            cell->transform()->SetLocalPosition({float((i - 3) * cellWidth), float(n * cellHeight), 0});
            Cells.emplace_back(cell);
        }
}

bool GroundManager::MatchID(int id) const {
    // Cleared references and cells without a build spot are passed over.
    for (const auto& c : Cells)
        if (c)
            if (auto* g = c->GetComponent<BuildingGround>(); g && g->ID == id) return true;
    return false;
}
