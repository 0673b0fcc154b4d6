// The shop offers' content rows.
#include "shop/OfferRows.h"

#include "data/ToolsLanguageText.h"
#include "engine/core/Transform.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameLoader.h"
#include "framework/ResManager.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

namespace OfferRows {

// Turns one shop item into what a content row shows: its text, its icon and a tap that opens the
// item tip. GiveName writes whatever RowText returns, and a kind or record that yields no text
// leaves the row's existing Text alone. LoadIcon picks the loader by the item's kind and hands the
// sprite back to its caller. The two wiring helpers hold a handle to the row and resolve it at the
// tap, so a row that is gone by then opens no tip.
std::optional<std::string> RowText(const ItemData& item, const std::string& speedWord) {
    const std::string code = engine::Localization::CurrentLanguageCode();
    switch (item.id()) {
    // These three kinds are plain amounts: a num of 3 reads "X 3".
    case ItemData::Coins:
    case ItemData::SkillBuildStock:
    case ItemData::VideoVouchers:
        return "X " + std::to_string(item.num());
    case ItemData::SkinUnlock:
        if (auto skin = item.SkinData()) return Tools::GetLanguageText(code, *skin, "name");
        return std::nullopt;
    case ItemData::TalentUnlock:
        if (auto talent = item.TalentData()) return Tools::GetLanguageText(code, *talent, "name");
        return std::nullopt;
    case ItemData::RemoveAds:
        return engine::Localization::GetTranslation("Btn_STOPADS");
    case ItemData::TowerUpgradeMax:
        // A row holds a short name; the item tip's long sentence is "UPGRADEMAX".
        return engine::Localization::GetTranslation("Shop_MaxTowers");
    case ItemData::DoubleSpeed:
        return speedWord;
    case ItemData::AllTalents:
        return engine::Localization::GetTranslation("Shop_AllTalents");
    default:
        return std::nullopt;
    }
}

void GiveName(engine::GameObject* row, const std::string& path, const ItemData& item,
              const std::string& speedWord) {
    if (std::optional<std::string> t = RowText(item, speedWord)) ScreenKit::SetText(row, path, *t);
}

// The item is taken by value because the coroutine outlives the caller's expression while a load
// is pending; a reference could dangle across the wait.
engine::Task<engine::Sprite> LoadIcon(ItemData item) {
    const std::string key = item.iconUrl();
    if (key.empty()) co_return engine::Sprite();
    const int kind = item.id();
    if (kind == ItemData::Coins || kind == ItemData::VideoVouchers || kind == ItemData::TalentUnlock)
        co_return co_await ResManager::Instance().LoadAssetAsync<engine::Sprite>(key);
    co_return co_await GameLoader::Instance()->LoadResSprite(key, true);
}

void WireItemTip(engine::GameObject* button, const ItemData& item, engine::GameObject* row) {
    engine::Ref<engine::GameObject> at(row);
    ScreenKit::Wire(button, [item, at] {
        if (engine::GameObject* r = at.get())
            GUIManager::Instance()->ShowItemTip(item, r->transform()).Forget();
    });
}

void WireTextTip(engine::GameObject* button, const std::string& nameTerm, const std::string& detailTerm,
                 engine::GameObject* row) {
    engine::Ref<engine::GameObject> at(row);
    // The terms are captured, not their translations, so the tip comes out in the language current
    // at the tap without wiring the button again.
    ScreenKit::Wire(button, [nameTerm, detailTerm, at] {
        if (engine::GameObject* r = at.get())
            GUIManager::Instance()
                ->ShowItemTip(engine::Localization::GetTranslation(nameTerm),
                              engine::Localization::GetTranslation(detailTerm), r->transform())
                .Forget();
    });
}

} // namespace OfferRows
