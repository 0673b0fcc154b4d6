// A tile of the skin page's grid: the skin's name and picture, its rank frame, and for a locked skin the
// dimming cover with what unlocks it (the coin cost, or a line naming the way). A skin on trial draws as
// unlocked.
#pragma once

#include "data/tables/Skin.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <memory>
#include <optional>
#include <string>

class SkinPopupRoleUnitMono : public engine::Component {
public:
    std::shared_ptr<const Skin> skinData; // set by the skin page right after it makes the tile

    void Start() override;

    /// The info line of a locked skin by its lockType, translated; nullopt for a coin skin (its badge
    /// shows the cost) and for a lockType the sheet must not hold.
    static std::optional<std::string> LockText(const Skin& skin);
    /// Neither owned nor the waiting trial of either type.
    static bool Locked(const Skin& skin);

private:
    engine::Task<void> Draw();
};
