// What the shop's offers share for their content rows: the row's text by the item's kind, the item's
// icon, and the item tip over the row.
#pragma once

#include "data/ItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/view/Sprite.h"

#include <string>

namespace OfferRows {

/// The row text of an item: "X n" for coins, stock and vouchers; the skin's or talent's name in the
/// current language; the term "Btn_STOPADS" for ads removed; fixed words for the conveniences, with
/// `speedWord` for the speed-up; nullopt for a kind that leaves the text as it is.
std::optional<std::string> RowText(const ItemData& item, const std::string& speedWord);
/// Writes RowText into the Text at `path` under `row` (nothing for a kind without one).
void GiveName(engine::GameObject* row, const std::string& path, const ItemData& item, const std::string& speedWord);
/// The item's icon: asset keys for coins, vouchers and talents, resource pictures (cached) for the rest;
/// an empty sprite when the item has no icon.
engine::Task<engine::Sprite> LoadIcon(ItemData item);
/// Clears the button at `button` and binds the item tip of `item` over `row`.
void WireItemTip(engine::GameObject* button, const ItemData& item, engine::GameObject* row);
/// The same with a text tip (name and detail translated from their terms).
void WireTextTip(engine::GameObject* button, const std::string& nameTerm, const std::string& detailTerm,
                 engine::GameObject* row);

} // namespace OfferRows
