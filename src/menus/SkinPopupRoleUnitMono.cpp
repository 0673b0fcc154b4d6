// The skin tile's drawing, once, when it first runs.
#include "menus/SkinPopupRoleUnitMono.h"

#include "data/DataManager.h"
#include "data/ToolsLanguageText.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "shop/SafeSprites.h"

// Draws one tile in a single pass: Start launches Draw, which writes the name, waits for the
// picture, sets badge, cover and info line by lock state, then waits for the rank frame. Either
// wait can outlast the tile, so the object is fetched again from a Ref after each one. Locked
// picks which set of parts shows, and LockText words the line for a locked skin that has no coin
// badge.
KM_REGISTER_COMPONENT(SkinPopupRoleUnitMono);

namespace {
constexpr std::string_view kTag = "SkinPopupRoleUnitMono";
constexpr int kStageBase = 9000;

engine::GameObject* At(engine::GameObject* o, std::string_view path) {
    engine::Transform* t = o ? o->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}
void SetShown(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void SetText(engine::GameObject* o, const std::string& value) {
    if (auto* t = o ? o->GetComponent<engine::Text>() : nullptr) t->SetText(value);
}
std::string T(std::string_view term) {
    return engine::Localization::GetTranslation(term);
}
} // namespace

bool SkinPopupRoleUnitMono::Locked(const Skin& skin) {
    const DataManager& dm = DataManager::Instance();
    // All three tests must hold: if skin 10006 is not owned but is the waiting player trial, the
    // last one fails and the skin is not locked.
    return !dm.MatchSkinHas(skin.id()) && skin.id() != dm.HunterSkinTry() && skin.id() != dm.PlayerSkinTry();
}

std::optional<std::string> SkinPopupRoleUnitMono::LockText(const Skin& skin) {
    switch (skin.lockType()) {
    case 2: return T("Watch videos to obtain");
    case 3: return T("Check-in unlock");
    case 4: return T("Skin_OfferUnlock");
    case 5: {
        const std::optional<int> stage = skin.CoinCost();
        if (!stage) return std::nullopt;
        // The stage is held as an offset from 9000, so 9012 gives 12. The number is joined
        // straight to the translated text, so any space between them has to come from the
        // translation.
        return T("Level Unlock") + std::to_string(*stage - kStageBase);
    }
    case 999: return T("Default Unlock");
    default: return std::nullopt;
    }
}

void SkinPopupRoleUnitMono::Start() {
    Draw().Named("SkinPopupRoleUnitMono.Draw").Forget();
}

engine::Task<void> SkinPopupRoleUnitMono::Draw() {
    std::shared_ptr<const Skin> skin = skinData;
    if (!skin) co_return;
    engine::Ref<engine::GameObject> self(gameObject());
    SetText(At(self.get(), "BG/Name"),
            Tools::GetLanguageText(engine::Localization::CurrentLanguageCode(), *skin, "name"));
    // The name above came from skinData. From here on the table's row with the same id is used if
    // there is one, otherwise skinData stays.
    if (auto row = DataManager::Instance().GetSkinById(skin->id())) skin = row;
    engine::Sprite picture = co_await SafeSprites::Res("Skin/" + skin->path());
    if (auto* img = self ? At(self.get(), "BG/SkinImage") : nullptr)
        if (auto* image = img->GetComponent<engine::Image>()) image->SetSprite(picture);
    engine::GameObject* tile = self.get();
    if (!tile) co_return;
    if (Locked(*skin)) {
        // Both parts are cleared before a branch shows one of them, so an unknown lockType leaves
        // only the dark cover.
        SetShown(At(tile, "BG/NeedBuy"), false);
        SetShown(At(tile, "BG/Info"), false);
        SetShown(At(tile, "BG/Dark"), true);
        if (skin->lockType() == 1) {
            SetShown(At(tile, "BG/NeedBuy"), true);
            SetText(At(tile, "BG/NeedBuy/Text"), skin->cost());
        } else if (std::optional<std::string> text = LockText(*skin)) {
            SetShown(At(tile, "BG/Info"), true);
            SetText(At(tile, "BG/Info/Text"), *text);
        } else {
            // Ending here also skips the rank frame, so BG keeps the image it had.
            engine::LogError(kTag, "Error: skin " + std::to_string(skin->id()) + " has lockType " +
                                       std::to_string(skin->lockType()));
            co_return;
        }
    } else {
        SetShown(At(tile, "BG/NeedBuy"), false);
        SetShown(At(tile, "BG/Dark"), false);
        SetShown(At(tile, "BG/Info"), true);
        SetText(At(tile, "BG/Info/Text"), T("IsUnlocked"));
        SetShown(At(tile, "BG/Info/Text"), false);
    }
    engine::Sprite frame = co_await SafeSprites::Game("Skin/SkinRank/" + skin->rank() + "2x");
    if (engine::GameObject* live = self.get())
        if (auto* bg = At(live, "BG"))
            if (auto* image = bg->GetComponent<engine::Image>()) image->SetSprite(frame);
}
