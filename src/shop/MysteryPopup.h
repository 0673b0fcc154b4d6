// MysteryPopup: the grid of face-down prize tiles shown after a match's coins are claimed. The first
// randomNum turns (1 to 3, drawn once per grid object) are free; every later one goes through the
// rewarded-ad gate (scene tag "9Block"). A turned tile draws its prize from the NineBox row of its
// turn order (coins, or units of a placeable building's stock), grants it and saves at once. A tile has
// at most one video request pending, and a grant that arrives for a tile already turned does nothing,
// so no tile pays twice. Placed inactive under "Canvas/GameUI/Popups"; the hub shows it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/view/Sprite.h"
#include "ui/PopupInterfaces.h"

#include <vector>

class MysteryPopup : public engine::Component, public IMysteryPopup {
public:
    static constexpr const char* kScene = "9Block";

    /// The tiles' parent; each child is a tile button with "Icon", "Light", "Image", "Tip" and "Num".
    engine::Ref<engine::Transform> Layout;
    /// The close control; bound to Hide.
    engine::Ref<engine::GameObject> Close;
    /// The picture of a coin prize.
    engine::Sprite CoinSprite;
    /// Tiles turned in this showing.
    int openCount = 0;
    /// Free tiles; drawn anew (1 to 3) when the object wakes.
    int randomNum = 3;

    static const engine::FieldTable<MysteryPopup>& Fields();

    /// Draws randomNum and wires every tile and the close control.
    void Awake() override;
    /// A new showing: nothing turned, the close control hidden, every tile face down.
    void OnEnable() override;
    void ResetItems();
    /// Shows the tile turned (`open`) or face down; its video mark shows only face down and past the
    /// free turns.
    void SetItem(engine::Transform* item, bool open);
    /// The tile's click: nothing on a turned tile; free, or through the gate; then the close control and
    /// the video marks once the free turns are used.
    void ItemClick(engine::Transform* item);
    /// The tile's prize from the row of the current turn, granted and saved before the first wait; a
    /// building's picture arrives later.
    engine::Task<void> MatchData(engine::Transform* item);
    /// The video request for a tile; watched to the end, it turns the tile.
    void Do9BlockAD(engine::Transform* item);
    /// Runs OnCloseCall when set, then hides the grid.
    void Hide();

    /// Whether the tile shows its prize.
    static bool IsOpen(const engine::Transform* item);

private:
    void OpenItem(engine::Transform* item);
    bool Pending(const engine::Transform* item) const;
    void ClearPending(const engine::Transform* item);
    std::vector<engine::Ref<engine::Transform>> pending_;
};
