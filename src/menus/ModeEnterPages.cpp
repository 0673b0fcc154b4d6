// The zombie and warriors entry pages: lists, browsing, buying, starting.
#include "menus/ModeEnterPages.h"

#include "data/DataManager.h"
#include "data/SkinDataSvc.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameLoader.h"
#include "ui/GUIManager.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

// Runs the two entry pages on one shared implementation, set apart by a ModeEnterConfig. The first
// OnEnable calls Build, which wires the buttons, fills the skin lists and picks the rows to show;
// later ones only refresh. Browsing and buying end in ShowSkin, which loads the skeleton
// asynchronously and then updates the unlock panel. The shown row and haveList are the shared
// state: buying and starting both act on the row on display, and ownership is looked up in
// haveList. Awake has to run before Build, which reads both shown rows without a null check.
KM_REGISTER_COMPONENT(ZombieModeEnterMono);
KM_REGISTER_FIELDS(ZombieModeEnterMono);
KM_REGISTER_COMPONENT(WarriosModeEnterMono);
KM_REGISTER_FIELDS(WarriosModeEnterMono);

namespace {
constexpr std::string_view kTag = "ModeEnterPage";

// Gives null for a null object or a path that is not there, so the helpers below can skip a
// missing child.
engine::GameObject* ChildAt(engine::GameObject* o, std::string_view path) {
    engine::Transform* t = o ? o->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}
void SetShown(engine::GameObject* o, std::string_view path, bool shown) {
    if (engine::GameObject* c = ChildAt(o, path)) c->SetActive(shown);
}
void SetText(engine::GameObject* o, std::string_view path, const std::string& text) {
    if (engine::GameObject* c = ChildAt(o, path))
        if (auto* t = c->GetComponent<engine::Text>()) t->SetText(text);
}
void Wire(engine::GameObject* o, std::string_view path, std::function<void()> call) {
    engine::GameObject* c = ChildAt(o, path);
    auto* b = c ? c->GetComponent<engine::Button>() : nullptr;
    if (!b) {
        engine::LogWarn(kTag, engine::Str("no button at ", path));
        return;
    }
    // Clearing first means one tap runs one action even if the same button is wired again.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(std::move(call));
}
void Tip(const std::string& term) {
    if (GUIManager* gui = GUIManager::Instance()) gui->ShowTip(engine::Localization::GetTranslation(term));
}
// One shared empty row stands for "nothing chosen", so the shown rows can be asked for id()
// directly; the page takes an id of 0 as that state.
const std::shared_ptr<const Skin>& Placeholder() {
    static const std::shared_ptr<const Skin> empty = std::make_shared<const Skin>();
    return empty;
}
} // namespace

// Refersh comes first so that the flags copied below are current. The copy is a snapshot that does
// not follow later changes, which is why RefreshInfos builds a new one on every call.
ModeUnLock::ModeUnLock(Mode mode) {
    ModeUnlockData& d = DataManager::Instance().GameData.modeUnlockData;
    d.Refersh();
    switch (mode) {
    case Mode::zombine:
        adTimes = d.zombineModeAdTimes;
        isFirstPlayed = d.IsZombineModeFirstPlayed();
        firstReachButNotPlayed = d.ZombineModeFirstReachButNotPlayed();
        watchADButNotPlayed = d.zombineModeWatchButNotPlayed;
        break;
    case Mode::endless:
        adTimes = d.endLessModeAdTimes;
        isFirstPlayed = d.IsEndLessModeFirstPlayed();
        firstReachButNotPlayed = d.EndLessModeFirstReachButNotPlayed();
        watchADButNotPlayed = d.endLessModeWatchButNotPlayed;
        break;
    }
}

// Browses skins of type 2 with the cycle starting at position 1, so browsing passes over position
// 0.
ZombieModeEnterMono::ZombieModeEnterMono()
    : ModeEnterPage({ModeUnLock::Mode::zombine, 2, "BG/Role/Zombine/NeedBuy", "Zombie ModeText",
                     "Insufficient diamonds", 1}) {}

// Browses skins of type 1 from position 0, so the whole list takes part in the cycle.
WarriosModeEnterMono::WarriosModeEnterMono()
    : ModeEnterPage({ModeUnLock::Mode::endless, 1, "BG/Role/Farmer/NeedBuy", "WarriorsMode Text",
                     "Insufficient coins", 0}) {}

// With 5 rows and cycleStart 1 the cycle is 1 to 4: right from 4 wraps to 1, left from 1 wraps to
// 4, and from position 0 right enters at 1 and left at 4. An empty list returns the position
// unchanged.
int ModeEnterPage::StepInCycle(int at, int step, int count, int cycleStart) {
    if (count <= 0) return at;
    // The clamp keeps a short list in range: with one row and cycleStart 1, first and last are
    // both 0 and every step stays on row 0.
    const int first = std::min(cycleStart, count - 1), last = count - 1;
    if (at < first) return step > 0 ? first : last;
    if (step > 0) return at >= last ? first : at + 1;
    return at <= first ? last : at - 1;
}

std::string ModeEnterPage::LockTerm(int lockType) {
    switch (lockType) {
    // ShowPanel does not display this empty term; for a coin lock it shows the buy button with the
    // price instead.
    case kLockCoins:
        return "";
    case kLockVideos:
        return "Watch videos to obtain";
    case kLockCheckIn:
        return "Check-in unlock";
    case kLockOffers:
        // The hunters' cycle starts on an offer skin: without its text every showing of the zombie page
        // was an error and an empty panel. The skin page's tiles say the same.
        return "Skin_OfferUnlock";
    case kLockLevel:
        return "Level Unlock";
    case kLockDefault:
        return "Default Unlock";
    default:
        throw std::invalid_argument("ModeEnterPage: lock type " + std::to_string(lockType));
    }
}

// Compares pointers, not ids, so the row must be one that Build put in the lists; an equal copy
// would count as not owned.
bool ModeEnterPage::Owned(const std::shared_ptr<const Skin>& row) const {
    return row && std::find(haveList.begin(), haveList.end(), row) != haveList.end();
}

// Hunters share one scale. A null farmer row counts as id 0 and gets the ordinary farmer scale.
float ModeEnterPage::SelectableScale() const {
    return config_.selectableType == 2 ? kHunterScale : FarmerScale(Shown() ? Shown()->id() : 0);
}

void ModeEnterPage::Awake() {
    usdChar = usdZombine = Placeholder();
}

void ModeEnterPage::Build() {
    built_ = true;
    engine::GameObject* page = gameObject();
    Wire(page, "BackButton", [this] { gameObject()->SetActive(false); });
    Wire(page, "BG/Buttons/Start", [this] { OnStartButtonClicked(); });
    Wire(page, "BG/Buttons/Free", [this] { OnFreeButtonClicked(); });
    Wire(page, "BG/Switch/Left", [this] { OnSwitchLeftButtonClicked(); });
    Wire(page, "BG/Switch/Right", [this] { OnSwitchRightButtonClicked(); });
    Wire(page, config_.needBuyPath + "/Button", [this] { OnBuyButtonClicked(); });
    SetText(page, "BG/Text", engine::Localization::GetTranslation(config_.descriptionTerm));

    const DataManager& dm = DataManager::Instance();
    const SkinDataSvc& skins = SkinDataSvc::Instance();
    auto fill = [&](int type, int inUse, std::vector<std::shared_ptr<const Skin>>& list,
                    std::shared_ptr<const Skin>& shown) {
        // A type without a list yields an empty one, so nothing is added and the shown row stays
        // the placeholder.
        for (const auto& row : skins.GetSkinListDataByType(type).value_or(RowList<Skin>{})) {
            // The same pointer goes into the browsing list and into haveList or lockList, which is
            // what lets Browse and Owned find it.
            list.push_back(row);
            // The default hunter stays in the list (it holds the place the browsing cycle starts after)
            // but is never shown, owned or bought here.
            if (type == 2 && row->id() == kDefaultHunter) continue;
            if (row->id() == inUse) shown = row;
            (dm.MatchSkinHas(row->id()) ? haveList : lockList).push_back(row);
        }
    };
    fill(1, dm.GameData.PlayerSkin, charSkins, usdChar);
    fill(2, dm.GameData.HunterSkin, zombineSkins, usdZombine);
    // With the default hunter in use the zombie page would have no hunter to show, browse or start
    // with: it offers the first hunter of its cycle instead.
    if (config_.selectableType == 2 && usdZombine->id() == 0) {
        // The id is checked as well as the position, because the default hunter may stand anywhere
        // in the list and not just before cycleStart.
        for (size_t i = size_t(config_.cycleStart); i < zombineSkins.size(); ++i)
            if (zombineSkins[i]->id() != kDefaultHunter) {
                usdZombine = zombineSkins[i];
                break;
            }
    }

    RefreshInfos();
    // Just one of the two figures is selectable. The other is passed as owned, and ShowSkin then
    // leaves its colour and the unlock panel alone, so the two loads may finish in either order
    // without disturbing each other.
    const bool hunterSelectable = config_.selectableType == 2;
    if (usdChar->id() != 0)
        ShowSkin(farmerFigure, usdChar, FarmerScale(usdChar->id()), !hunterSelectable,
                 hunterSelectable || Owned(usdChar))
            .Named("ModeEnterPage.ShowFarmer")
            .Forget();
    if (usdZombine->id() != 0)
        ShowSkin(hunterFigure, usdZombine, kHunterScale, hunterSelectable, !hunterSelectable || Owned(usdZombine))
            .Named("ModeEnterPage.ShowHunter")
            .Forget();
}

void ModeEnterPage::OnEnable() {
    // Lists and listeners are made once; a later opening redraws from them with the current video
    // count and the row last shown.
    if (!built_) {
        Build();
        return;
    }
    RefreshInfos();
    RefershSkeleton();
}

void ModeEnterPage::RefreshInfos() {
    const ModeUnLock view(config_.mode);
    SetShown(gameObject(), "BG/Buttons/Start", view.Unlock());
    SetShown(gameObject(), "BG/Buttons/Free", !view.Unlock());
    // The count is capped for display: 3 videos read "3/10" and 13 read "10/10".
    SetText(gameObject(), "BG/Texts/ADTimes",
            std::to_string(std::min(view.adTimes, kVideoShown)) + "/" + std::to_string(kVideoShown));
}

void ModeEnterPage::RefershSkeleton() {
    const std::shared_ptr<const Skin>& shown = Shown();
    if (!shown || shown->id() == 0) return; // nothing in use that this page lists: the layout stays
    ShowSkin(config_.selectableType == 2 ? hunterFigure : farmerFigure, shown, SelectableScale(), true,
             Owned(shown))
        .Named("ModeEnterPage.RefershSkeleton")
        .Forget();
}

// Finds the shown row by pointer and replaces it with its neighbour in the cycle; a row that is
// not in the list stays as it is. Browsing saves nothing: the skin in use changes only when
// OnStartButtonClicked stores it.
void ModeEnterPage::Browse(int step) {
    auto& list = Selectable();
    auto at = std::find(list.begin(), list.end(), Shown());
    if (at != list.end())
        ShownRef() = list[size_t(StepInCycle(int(at - list.begin()), step, int(list.size()), config_.cycleStart))];
    RefershSkeleton();
}

void ModeEnterPage::OnBuyButtonClicked() {
    const std::shared_ptr<const Skin> row = Shown();
    if (!row || row->id() == 0 || Owned(row)) return;
    int cost = 0;
    const std::string& text = row->cost();
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), cost);
    // The whole text must be a non-negative number that fits an int: "1200" passes, while "",
    // "12a" and "-5" are logged and nothing is bought.
    if (ec != std::errc() || end != text.data() + text.size() || cost < 0) {
        engine::LogError(kTag, engine::Str("skin ", row->id(), " has no coin price: \"", text, "\""));
        return;
    }
    DataManager& dm = DataManager::Instance();
    // Having exactly the price is enough: 500 coins buy a skin that costs 500 and leave 0.
    if (dm.GameData.Coin < cost) {
        Tip(config_.coinTipTerm);
        return;
    }
    dm.SetCoin(dm.Coin() - cost);
    dm.SkinBuy(row->id());
    // This must precede RefershSkeleton, which asks Owned again; otherwise the figure would stay
    // grey and the panel open after the purchase.
    haveList.push_back(row);
    engine::LogInfo(kTag, engine::Str("bought skin ", row->id(), " for ", cost));
    RefershSkeleton();
}

void ModeEnterPage::OnStartButtonClicked() {
    const std::shared_ptr<const Skin> row = Shown();
    if (!Owned(row) || !enterAction) {
        Tip("Not owned");
        return;
    }
    DataManager& dm = DataManager::Instance();
    // The choice is stored before enterAction runs, so whatever the action starts can already read
    // it. Only the selectable role's skin is written; the other role keeps its own.
    if (config_.selectableType == 2)
        dm.GameData.HunterSkin = row->id();
    else
        dm.GameData.PlayerSkin = row->id();
    engine::LogInfo(kTag, engine::Str("start with skin ", row->id()));
    enterAction();
}

void ModeEnterPage::OnFreeButtonClicked() {
    if (!showVideoAction) return;
    // Only the farmer page holds the video back for a skin that is not owned.
    if (config_.selectableType == 1 && !Owned(Shown())) return;
    showVideoAction();
}

void ModeEnterPage::ShowPanel(const Skin& row, bool has) {
    engine::GameObject* panel = ChildAt(gameObject(), config_.needBuyPath);
    if (!panel) return;
    panel->SetActive(!has);
    if (has) return;
    // Everything is hidden first, so what the previous row showed cannot linger, and a lock type
    // that LockTerm rejects leaves a panel with no button or text.
    SetShown(panel, "Button/Image", false);
    SetShown(panel, "Button", false);
    SetShown(panel, "UnlockInfo", false);
    std::string term;
    try {
        term = LockTerm(row.lockType());
    } catch (const std::invalid_argument& e) {
        engine::LogError(kTag, e.what());
        return;
    }
    if (row.lockType() == kLockCoins) {
        SetShown(panel, "Button", true);
        SetShown(panel, "Button/Image", true);
        SetText(panel, "Button/Text", row.cost());
    } else {
        SetShown(panel, "UnlockInfo", true);
        SetText(panel, "UnlockInfo", engine::Localization::GetTranslation(term));
    }
}

// The row and the figure reference are taken by value because the coroutine outlives its caller:
// browsing on may replace the shown row while the skeleton is still loading.
engine::Task<void> ModeEnterPage::ShowSkin(engine::Ref<engine::SkeletonGraphic> figure,
                                           std::shared_ptr<const Skin> row, float scale, bool selectable,
                                           bool has) {
    engine::Ref<ModeEnterPage> self(this);
    if (engine::SkeletonGraphic* g = figure.get()) g->transform()->SetLocalScale({scale, scale, 1});
    engine::SkeletonDataAsset data;
    if (GameLoader* loader = GameLoader::Instance())
        data = co_await loader->LoadResSkeleton("SkeletonAnmi/SkeletonAsset/" + row->path(), true);
    // The figure is looked up again and the page checked after the wait, since either may have
    // been destroyed during the load.
    engine::SkeletonGraphic* g = figure.get();
    if (!self) co_return;
    // Without loaded data the figure keeps its earlier skeleton, but the panel below still follows
    // the new row.
    if (g && data) {
        g->SetSkeletonDataAsset(data);
        g->initialSkinName = row->SkeletonSkinName();
        g->AnimationName = row->type() == 1 ? "walk" : "run";
        if (selectable) g->SetColor(has ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1});
        // Comes last, once the asset, skin name and animation name are all in place.
        g->Initialize(true);
    }
    if (selectable) self->ShowPanel(*row, has);
}

namespace {
template <class P> engine::FieldTable<P> PageFields() {
    using Fig = engine::Ref<engine::SkeletonGraphic>;
    // The figures are declared in ModeEnterPage, so &P::farmerFigure has the type of a base class
    // member pointer; Fig is therefore named explicitly instead of being left to deduction.
    return engine::FieldTable<P>().template Add<Fig>("farmerFigure", &P::farmerFigure).template Add<Fig>(
        "hunterFigure", &P::hunterFigure);
}
} // namespace

const engine::FieldTable<ZombieModeEnterMono>& ZombieModeEnterMono::Fields() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const auto table = PageFields<ZombieModeEnterMono>();
    return table;
}
const engine::FieldTable<WarriosModeEnterMono>& WarriosModeEnterMono::Fields() {
    static const auto table = PageFields<WarriosModeEnterMono>();
    return table;
}
