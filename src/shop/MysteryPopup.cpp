// The mystery grid: free turns, the gate for the others, the prize draws and their grants.
#include "shop/MysteryPopup.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "framework/GameLoader.h"
#include "services/RewardAdGate.h"
#include "services/SocialManager.h"

#include <algorithm>
#include <charconv>
#include <optional>

// Runs a grid of closed tiles where the first randomNum turns are free and later ones go through
// the rewarded-ad gate. A tap enters ItemClick, which calls OpenItem directly or from the gate's
// grant; OpenItem marks the tile open, starts MatchData for the prize and counts the turn.
// openCount both decides whether a turn is free and selects the prize row, and each enabling sets
// it back to zero. The active state of a tile's "Icon" child is the record of whether it is open.
KM_REGISTER_COMPONENT(MysteryPopup);
KM_REGISTER_FIELDS(MysteryPopup);
KM_REGISTER_METHODS(MysteryPopup, KM_METHOD(MysteryPopup, Hide));

namespace {
constexpr std::string_view kTag = "MysteryPopup";

engine::GameObject* Part(const engine::Transform* item, std::string_view name) {
    engine::Transform* t = item->Find(name);
    return t ? t->gameObject() : nullptr;
}

void Shown(const engine::Transform* item, std::string_view name, bool on) {
    if (engine::GameObject* g = Part(item, name)) g->SetActive(on);
}

/// The integers of a "," list; nullopt when an entry is not an integer.
std::optional<std::vector<int>> Integers(const std::string& text) {
    std::vector<int> out;
    size_t start = 0;
    // The comparison includes the end so that an empty last entry is seen and refused: "10,20"
    // gives 10 and 20, while "10," and an empty text give nullopt.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        // Blanks before a number are skipped because from_chars does not accept them. Blanks after
        // it are not, so "10, 20" parses but "10 ,20" is refused, as is a value too large for int.
        while (first < last && *first == ' ')
            ++first;
        int value = 0;
        const auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || ptr != last) return std::nullopt;
        out.push_back(value);
        start = end + 1;
    }
    return out;
}
} // namespace

const engine::FieldTable<MysteryPopup>& MysteryPopup::Fields() {
    using M = MysteryPopup;
    static const auto t = engine::FieldTable<M>()
                              .Add("Layout", &M::Layout)
                              .Add("Close", &M::Close)
                              .Add("CoinSprite", &M::CoinSprite)
                              .Add("openCount", &M::openCount)
                              .Add("randomNum", &M::randomNum);
    return t;
}

void MysteryPopup::Awake() {
    // Gives 1 to 3 free turns, the upper bound being excluded. Drawn once per object, so reopening
    // the popup keeps the same number.
    randomNum = engine::Random::Range(1, 4);
    engine::Ref<MysteryPopup> self(this);
    if (engine::Transform* layout = Layout.get()) {
        for (int i = 0; i < layout->childCount(); ++i) {
            engine::Ref<engine::Transform> tile(layout->GetChild(i));
            if (auto* b = tile->gameObject()->GetComponent<engine::Button>())
                b->onClick().AddListener([self, tile] {
                    if (self && tile) self->ItemClick(tile.get());
                });
        }
    } else {
        engine::LogError(kTag, "no Layout: the grid has no tiles");
    }
    if (engine::GameObject* close = Close.get())
        if (auto* b = close->GetComponent<engine::Button>())
            b->onClick().AddListener([self] {
                if (self) self->Hide();
            });
}

void MysteryPopup::OnEnable() {
    // Reset before ResetItems, because SetItem compares openCount with randomNum for the tip.
    openCount = 0;
    pending_.clear();
    if (engine::GameObject* close = Close.get()) close->SetActive(false);
    ResetItems();
}

void MysteryPopup::ResetItems() {
    if (engine::Transform* layout = Layout.get())
        for (int i = 0; i < layout->childCount(); ++i)
            SetItem(layout->GetChild(i), false);
}

void MysteryPopup::SetItem(engine::Transform* item, bool open) {
    Shown(item, "Icon", open);
    Shown(item, "Light", open);
    Shown(item, "Num", open);
    Shown(item, "Image", !open);
    // False after a reset, when openCount is 0, so a fresh grid has no tips; ItemClick turns them
    // on once the free turns are used.
    Shown(item, "Tip", !open && openCount > randomNum);
}

// A tile without an "Icon" child counts as closed.
bool MysteryPopup::IsOpen(const engine::Transform* item) {
    const engine::GameObject* icon = Part(item, "Icon");
    return icon && icon->activeSelf();
}

void MysteryPopup::ItemClick(engine::Transform* item) {
    // 1.
    if (IsOpen(item)) return;
    // With randomNum 2 the turns at counts 0 and 1 are free, and the third one asks for a video.
    if (openCount < randomNum) {
        // 2.
        OpenItem(item);
    } else if (Pending(item)) {
        // A second tap while this tile's video is on its way asks for nothing more.
        engine::LogInfo(kTag, "this tile's video is already pending");
    } else {
        // 3.
        engine::Ref<MysteryPopup> self(this);
        engine::Ref<engine::Transform> tile(item);
        // Recorded before Click, so a callback that runs inside Click already finds the entry it
        // has to clear.
        pending_.push_back(tile);
        const bool asked = RewardAdGate::Click(
            kScene,
            [self, tile] {
                if (!self || !tile) return;
                self->ClearPending(tile.get());
                self->OpenItem(tile.get());
            },
            [self, tile] {
                if (self && tile) self->ClearPending(tile.get());
            });
        // A refused request leaves no entry behind, so the tile can be tapped again.
        if (!asked) ClearPending(item);
    }
    // 4.
    if (openCount >= randomNum) {
        // OpenItem has already raised openCount, so the last free turn itself brings up the close
        // button and the tips on the tiles still closed.
        if (engine::GameObject* close = Close.get()) close->SetActive(true);
        if (engine::Transform* layout = Layout.get())
            for (int i = 0; i < layout->childCount(); ++i)
                if (!IsOpen(layout->GetChild(i))) Shown(layout->GetChild(i), "Tip", true);
    }
}

void MysteryPopup::Do9BlockAD(engine::Transform* item) {
    engine::Ref<MysteryPopup> self(this);
    engine::Ref<engine::Transform> tile(item);
    RewardAdGate::ShowAd(kScene, [self, tile] {
        if (self && tile) self->OpenItem(tile.get());
    });
}

void MysteryPopup::OpenItem(engine::Transform* item) {
    // The check sits inside the turn too: a late grant for a tile that is already turned pays nothing.
    if (IsOpen(item)) return;
    // The tile is marked open before the prize is started, so a second grant for it stops at the
    // check above.
    SetItem(item, true);
    MatchData(item).Named("MysteryPopup.MatchData").Forget();
    // Raised after MatchData has been started, because that reads openCount to pick its row: the
    // first turn uses row 0.
    ++openCount;
}

bool MysteryPopup::Pending(const engine::Transform* item) const {
    // A request counts as pending only while the gate still waits for it.
    return RewardAdGate::Busy() &&
           std::any_of(pending_.begin(), pending_.end(), [item](const auto& t) { return t.get() == item; });
}

void MysteryPopup::ClearPending(const engine::Transform* item) {
    // Entries whose tile has been destroyed are removed along the way.
    std::erase_if(pending_, [item](const auto& t) { return !t || t.get() == item; });
}

engine::Task<void> MysteryPopup::MatchData(engine::Transform* item) {
    DataManager& dm = DataManager::Instance();
    const auto& rows = dm.NineBoxes();
    // A turn beyond the table pays nothing, but the tile stays open and the turn still counts.
    if (openCount < 0 || openCount >= int(rows.size())) {
        engine::LogError(kTag, engine::Str("no NineBox row for turn ", openCount, ": no prize"));
        co_return;
    }
    const NineBox& row = *rows[size_t(openCount)];
    // 1.
    const std::optional<std::vector<int>> coinRange = Integers(row.random1());
    const std::optional<std::vector<int>> items = Integers(row.random2());
    // The first list needs a lowest and a highest coin amount, the second at least one pair of id
    // and count. Checked before any draw, so the indexing below stays in range.
    if (!coinRange || coinRange->size() < 2 || !items || items->size() < 2) {
        engine::LogError(kTag,
                         engine::Str("NineBox ", row.id(), " has no coin range or no item pair: no prize"));
        co_return;
    }
    // 2.
    const int coins = engine::Random::Range((*coinRange)[0], (*coinRange)[1] + 1);
    // The list holds flat pairs. With "101,2,205,1" p is 0 or 1, and p = 1 reads entries 2 and 3:
    // id 205, count 1. An odd entry at the end is ignored.
    const int p = engine::Random::Range(0, int(items->size() / 2));
    const int id = (*items)[size_t(2 * p)];
    const int num = (*items)[size_t(2 * p + 1)];
    // pro1 and pro2 are weights: with 30 and 70, c runs from 0 to 99 and the 30 values below pro1
    // give coins.
    const int c = engine::Random::Range(0, row.pro1() + row.pro2());
    // May be null when the tile has no icon image; the prize is paid all the same.
    auto* icon = [&]() -> engine::Image* {
        engine::GameObject* g = Part(item, "Icon");
        return g ? g->GetComponent<engine::Image>() : nullptr;
    }();
    auto setNum = [&](const std::string& text) {
        if (engine::GameObject* g = Part(item, "Num"))
            if (auto* t = g->GetComponent<engine::Text>()) t->SetText(text);
    };
    if (c < row.pro1()) {
        // 3.
        if (icon) {
            // The coin picture is resized to its own pixel size, while an item picture below keeps
            // the size the image has.
            icon->SetSprite(CoinSprite);
            if (auto* rect = dynamic_cast<engine::RectTransform*>(icon->transform()); rect && CoinSprite)
                rect->SetSizeDelta({CoinSprite.rect().width, CoinSprite.rect().height});
        }
        setNum(std::to_string(coins));
        dm.SetCoin(dm.Coin() + coins);
        SocialManager::Instance().LogDICEvent(
            "resource_gain",
            {{"resource_type", std::string("0")}, {"gain_source", std::string("8")}, {"amount", coins}});
        // 5.
        dm.SaveData();
        co_return;
    }
    // 4.
    const std::optional<BuildingData> building = dm.GetBuildingDataById(id);
    setNum("x" + std::to_string(num));
    // Granted before the building is checked, so an id without building data costs the player the
    // picture and not the call that grants the item.
    dm.ShopBuy(id, num);
    // 5. Saved before the picture loads, so leaving the scene meanwhile keeps the prize.
    dm.SaveData();
    if (!building) {
        engine::LogWarn(kTag, engine::Str("no building ", id, " for its picture"));
        co_return;
    }
    // Held as a reference because the tile may be destroyed while the picture loads.
    engine::Ref<engine::Image> iconRef(icon);
    const engine::Sprite sprite =
        co_await GameLoader::Instance()->LoadResSprite("TileImage/" + std::string(building->path()), true);
    if (engine::Image* i = iconRef.get()) i->SetSprite(sprite);
}

void MysteryPopup::Hide() {
    // Runs while the popup is still active and stays set, so it runs again at the next close.
    if (OnCloseCall) OnCloseCall();
    gameObject()->SetActive(false);
}
