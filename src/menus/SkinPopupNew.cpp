// The skin page: its layout from the screen size, the order of the tiles, the preview and skills, the
// action button's table, the trial and the coin buy.
#include "menus/SkinPopupNew.h"

#include "data/DataManager.h"
#include "data/SkinDataSvc.h"
#include "data/ToolsLanguageText.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/LayoutGroup.h"
#include "engine/view/ui/LayoutRebuilder.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameLoader.h"
#include "framework/Tools.h"
#include "menus/SkinPopupRoleUnitMono.h"
#include "services/RewardAdGate.h"
#include "shop/MenuServices.h"
#include "ui/PhoneScreen.h"

#include <algorithm>
#include <charconv>

// Fills and drives the skin page from the saved record and the skin rows. RefreshPage runs the
// whole chain: the lists and the selected id come first, then the skills, action button, tiles and
// preview read that id, and the layout is rebuilt last. nowShowSkinID is the state these steps
// share, and the active category tab decides which list is shown. Tile clicks and trials run just
// part of the chain, because the full one puts the selection back on the saved skin. Button,
// messenger and ad callbacks hold a Ref to the page and test it when they run.
KM_REGISTER_COMPONENT(SkinPopupNew);
KM_REGISTER_FIELDS(SkinPopupNew);
KM_REGISTER_METHODS(SkinPopupNew, KM_METHOD(SkinPopupNew, Show), KM_METHOD(SkinPopupNew, OnTryRoleClicked),
                    KM_METHOD(SkinPopupNew, OnSkinCategoryFarmerClicked),
                    KM_METHOD(SkinPopupNew, OnSkinCategoryZombieClicked));

namespace {
constexpr std::string_view kTag = "SkinPopupNew";
constexpr float kFarmerScale = 0.7f, kZombieScale = 1.2f;

// A null object and a path that finds nothing both give null. The helpers below accept null too,
// so a child missing from the template skips its step.
engine::GameObject* At(engine::GameObject* o, std::string_view path) {
    engine::Transform* t = o ? o->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}
template <class T> T* CompAt(engine::GameObject* o, std::string_view path) {
    engine::GameObject* g = At(o, path);
    return g ? g->GetComponent<T>() : nullptr;
}
engine::RectTransform* RectOf(engine::GameObject* o) {
    return o ? dynamic_cast<engine::RectTransform*>(o->transform()) : nullptr;
}
void SetShown(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void SetWidth(engine::GameObject* o, float w) {
    if (engine::RectTransform* r = RectOf(o)) r->SetSizeDelta({w, r->sizeDelta().y});
}
float HeightOf(engine::GameObject* o) {
    engine::RectTransform* r = RectOf(o);
    return r ? r->sizeDelta().y : 0;
}
void DestroyChildren(engine::GameObject* parent) {
    if (!parent) return;
    // Counts down because each destroyed child leaves the parent at once, which would shift the
    // indices of the children after it.
    for (int i = parent->transform()->childCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(parent->transform()->GetChild(i)->gameObject());
}
void Rebuild(engine::GameObject* o) {
    if (engine::RectTransform* r = RectOf(o)) engine::LayoutRebuilder::RebuildAll(r);
}
// Replaces the button's listeners instead of adding to them, so wiring the same button at every
// refresh still runs one action per click. An empty action leaves the button with no listener.
void Wire(engine::GameObject* o, std::function<void()> action) {
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    if (!b) return;
    b->onClick().RemoveAllListeners();
    if (action) b->onClick().AddListener(std::move(action));
}
std::string Code() {
    return engine::Localization::CurrentLanguageCode();
}
// "3,7" gives "3" and "7", and an empty list gives no parts. A trailing comma, as in "3,", gives a
// last empty part, which the caller then rejects as a number.
std::vector<std::string> SplitSkills(const std::string& list) {
    std::vector<std::string> parts;
    if (list.empty()) return parts;
    size_t start = 0;
    for (size_t comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1)
        parts.push_back(list.substr(start, comma - start));
    parts.push_back(list.substr(start));
    return parts;
}
bool Contains(const RowList<Skin>& list, int id) {
    return std::any_of(list.begin(), list.end(), [id](const auto& s) { return s && s->id() == id; });
}
} // namespace

RowList<Skin> SkinPopupNew::DisplayOrder(const RowList<Skin>& rows,
                                         const std::function<bool(const Skin&)>& owned) {
    RowList<Skin> have, dontHave;
    for (const auto& row : rows) {
        if (!row) continue;
        // Rows without a valid rank must be dropped here, since both sorts below dereference
        // RankOrder() without a test.
        if (!row->RankOrder()) {
            engine::LogError(kTag, "Rank Error: skin " + std::to_string(row->id()) + " has rank \"" + row->rank() +
                                       "\"");
            continue;
        }
        (owned(*row) ? have : dontHave).push_back(row);
    }
    // The sorts are stable, so skins of equal rank keep the order they have in the incoming rows.
    std::stable_sort(have.begin(), have.end(), [](const auto& a, const auto& b) {
        return *a->RankOrder() > *b->RankOrder();
    });
    std::stable_sort(dontHave.begin(), dontHave.end(), [](const auto& a, const auto& b) {
        return *a->RankOrder() < *b->RankOrder();
    });
    have.insert(have.end(), dontHave.begin(), dontHave.end());
    return have;
}

SkinPopupNew::ButtonState SkinPopupNew::ButtonFor(const Skin& skin, bool owned, int trial, int inUse) {
    const int id = skin.id();
    // A skin that is neither owned nor on trial can be bought when its lockType is 1, even while
    // another skin's trial waits. With any other lockType the button stays hidden.
    if (!owned && trial != id) {
        if (skin.lockType() == 1) return {true, "Buy", Action::Buy};
        return {};
    }
    // A waiting trial takes precedence over the skin in use. With trial 12, skin 12 reads "InUse"
    // and an owned skin 5 gets no button, so the choice cannot be changed from here until the
    // trial is gone.
    if (trial != 0) return trial == id ? ButtonState{true, "InUse", Action::None} : ButtonState{};
    if (inUse == id) return {true, "InUse", Action::None};
    return {true, "Use", skin.type() == 2 ? Action::UseZombie : Action::UseFarmer};
}

SkinPopupNew::GridSize SkinPopupNew::GridFor(float w, float h, float categoryHeight, float stripHeight,
                                             float insets, float spacingX) {
    GridSize g;
    // The grid gets what the fixed bars, the preview, the category bar and the tab strip leave
    // over. For a height of 2340 with bars of 100 and 120 that is 2340 - 200 - 237 - 100 - 800 -
    // 120 = 883; a screen too short for them gives 0, not a negative height.
    g.areaHeight = std::max(0.f, h - kTopBar - kBottomBar - categoryHeight - kPreviewHeight - stripHeight);
    // Three tiles have two gaps between them. A width of 1080 with insets of 60 and spacing of 30
    // gives (1080 - 60 - 60) / 3 = 320, and the cell is then about 453 high.
    const float cellW = (w - insets - 2 * spacingX) / 3;
    g.cell = {cellW, cellW * kCellAspect};
    return g;
}

void SkinPopupNew::Awake() {
    // The formulas were made for a 1080-wide phone: the phone of the window's shape stands in for the
    // window's pixels, which at desktop sizes would leave the grid no room at all.
    width = PhoneScreen::kWidth;
    height = PhoneScreen::Height();
    engine::GameObject* cat = SkinCategory.get();
    // Both looks of a tab get the same width, so switching between them does not change the bar:
    // half the page for each of the two categories, a third for each of the three tabs below.
    for (const char* p : {"Farmers/Selected", "Farmers/UnSelected", "Zombies/Selected", "Zombies/UnSelected"})
        SetWidth(At(cat, p), width * 0.5f);
    if (engine::RectTransform* bg = RectOf(At(SkinShow.get(), "BG"))) bg->SetSizeDelta({width, kPreviewHeight});
    engine::GameObject* strip = BottomShowSelect.get();
    for (const char* p : {"Skin/Selected", "Skin/UnSelected", "UnKnow1/Selected", "UnKnow1/UnSelected",
                          "UnKnow2/Selected", "UnKnow2/UnSelected"})
        SetWidth(At(strip, p), width / 3);
    auto* grid = BottomShowContent ? BottomShowContent->GetComponent<engine::GridLayoutGroup>() : nullptr;
    // Without a grid component the insets and spacing count as 0, so the area still gets its
    // height and just the cell size is left unset.
    const GridSize size = GridFor(width, height, HeightOf(At(cat, "Farmers/Selected")),
                                  HeightOf(At(strip, "Skin/Selected")),
                                  grid ? float(grid->padding.horizontal()) : 0, grid ? grid->spacing.x : 0);
    if (engine::RectTransform* area = RectOf(At(BottomShow.get(), "BG"))) area->SetSizeDelta({width, size.areaHeight});
    if (grid) grid->cellSize = size.cell;

    engine::Ref<SkinPopupNew> self(this);
    // Selected and UnSelected are separate objects with a button each, so both are wired; the
    // handler itself ignores a click on the category already open.
    for (const char* p : {"Farmers/Selected", "Farmers/UnSelected"})
        Wire(At(cat, p), [self] {
            if (SkinPopupNew* s = self.get()) s->OnSkinCategoryFarmerClicked();
        });
    for (const char* p : {"Zombies/Selected", "Zombies/UnSelected"})
        Wire(At(cat, p), [self] {
            if (SkinPopupNew* s = self.get()) s->OnSkinCategoryZombieClicked();
        });
    Wire(At(SkinShow.get(), "BG/Role/TryRole"), [self] {
        if (SkinPopupNew* s = self.get()) s->OnTryRoleClicked();
    });
    // The game object passed as the last argument is the owner under which OnDestroy removes this
    // listener again.
    engine::Messenger::AddListener(
        "ChangeLanguage",
        [self] {
            if (SkinPopupNew* s = self.get()) s->RefreshPage();
        },
        gameObject());
}

void SkinPopupNew::OnDestroy() {
    engine::Messenger::RemoveListeners(gameObject());
}

void SkinPopupNew::Show() {
    gameObject()->SetActive(true);
    RefreshPage();
}

// RefershSkinData has to run first: it sets the lists and nowShowSkinID that the next steps read.
// Rebuild comes last so that the layout is computed with the new texts, skills and tiles in place.
void SkinPopupNew::RefreshPage() {
    RefershSkinData();
    RefershSkillShowContent();
    RefreshBuyOrUseButton();
    RefershButtonViewContent();
    ShowSkeletonAni(Shown()).Named("SkinPopupNew.ShowSkeletonAni").Forget();
    Rebuild();
}

// Lays out the preview, then the page, then the preview once more. The leading :: is needed
// because this member hides the helper of the same name.
void SkinPopupNew::Rebuild() {
    ::Rebuild(SkinShow.get());
    ::Rebuild(gameObject());
    ::Rebuild(SkinShow.get());
}

// The tab's active object is itself the record of the open category; no field repeats it. If the
// object is missing, the page counts as showing zombies.
bool SkinPopupNew::FarmerCategory() const {
    engine::GameObject* sel = At(SkinCategory.get(), "Farmers/Selected");
    return sel && sel->activeSelf();
}

std::shared_ptr<const Skin> SkinPopupNew::Shown() const {
    return DataManager::Instance().GetSkinById(nowShowSkinID);
}

void SkinPopupNew::RefershSkinData() {
    DataManager& dm = DataManager::Instance();
    auto owned = [&dm](const Skin& s) { return dm.MatchSkinHas(s.id()); };
    // A type with no list gives an empty one, so the grid has no tiles and the code that walks the
    // lists needs no extra test.
    farmerList = DisplayOrder(SkinDataSvc::Instance().GetSkinListDataByType(1).value_or(RowList<Skin>{}), owned);
    zombieList = DisplayOrder(SkinDataSvc::Instance().GetSkinListDataByType(2).value_or(RowList<Skin>{}), owned);
    // The saved choice, not a waiting trial: every full refresh comes back to it.
    nowShowSkinID = FarmerCategory() ? dm.GameData.PlayerSkin : dm.GameData.HunterSkin;
}

void SkinPopupNew::RefershSkillShowContent() {
    DataManager& dm = DataManager::Instance();
    // The old skills go before the row is looked up, so an unknown id does not leave another
    // skin's skills on the page.
    DestroyChildren(SkinShowSkillsContent.get());
    auto skin = Shown();
    if (!skin) {
        engine::LogError(kTag, "no Skin row " + std::to_string(nowShowSkinID));
        return;
    }
    if (auto* name = CompAt<engine::Text>(SkinShow.get(), "BG/Skills/SkinName/Text"))
        name->SetText(Tools::GetLanguageText(Code(), *skin, "name"));
    if (SkillUnit && SkinShowSkillsContent)
        for (const std::string& part : SplitSkills(skin->skillsB())) {
            int id = 0;
            auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
            // The whole part must be a number: "7a" and " 7" are both refused, as is an id with no
            // skill row. The first bad part ends the loop, so the skills before it stay and those
            // after it are not shown.
            auto row = ec == std::errc{} && end == part.data() + part.size() ? dm.GetRoleSkillById(id) : nullptr;
            if (!row) {
                engine::LogError(kTag, "skin " + std::to_string(skin->id()) + " lists no RoleSkill \"" + part + "\"");
                break;
            }
            engine::GameObject* unit = engine::Instantiate(SkillUnit.get(), SkinShowSkillsContent->transform());
            unit->SetActive(true);
            if (auto* t = CompAt<engine::Text>(unit, "SkillDes/Text"))
                t->SetText(Tools::GetLanguageText(Code(), *row, "detail"));
        }
    const int id = skin->id();
    // The trial is offered just for a skin that is not owned and is not already waiting as the
    // trial of either type.
    SetShown(At(SkinShow.get(), "BG/Role/TryRole"),
             !dm.MatchSkinHas(id) && id != dm.PlayerSkinTry() && id != dm.HunterSkinTry());
}

void SkinPopupNew::RefreshBuyOrUseButton() {
    DataManager& dm = DataManager::Instance();
    engine::GameObject* button = At(SkinShow.get(), "BG/BuyOrUse");
    // Old listeners go before the early returns below, so a button that ends up hidden or reading
    // "InUse" keeps no action from the skin shown before.
    Wire(button, {});
    auto skin = Shown();
    if (!skin) {
        SetShown(button, false);
        return;
    }
    const bool farmer = skin->type() == 1;
    // The trial and the skin in use are taken from the shown skin's own type, so a farmer trial
    // has no effect on the button of a zombie skin.
    const ButtonState state =
        ButtonFor(*skin, dm.MatchSkinHas(skin->id()), farmer ? dm.PlayerSkinTry() : dm.HunterSkinTry(),
                  farmer ? dm.PlayerSkin() : dm.HunterSkin());
    SetShown(button, state.shown);
    if (!state.shown) return;
    if (auto* label = CompAt<engine::Text>(button, "Text"))
        label->SetText(engine::Localization::GetTranslation(state.term));
    engine::Ref<SkinPopupNew> self(this);
    // The id is copied into the callbacks, so a click acts on the skin this button was set up for
    // and does not read the selection again.
    const int id = skin->id();
    switch (state.action) {
    case Action::Buy:
        Wire(button, [self, id] {
            if (SkinPopupNew* s = self.get()) s->OnRoleBuy(id);
        });
        break;
    case Action::UseFarmer:
        Wire(button, [self, id] {
            if (SkinPopupNew* s = self.get()) s->OnFarmerRoleSelected(id);
        });
        break;
    case Action::UseZombie:
        Wire(button, [self, id] {
            if (SkinPopupNew* s = self.get()) s->OnZombieRoleSelected(id);
        });
        break;
    case Action::None:
        break;
    }
}

void SkinPopupNew::RefershButtonViewContent() {
    DestroyChildren(BottomShowContent.get());
    if (!RoleUnit || !BottomShowContent) return;
    engine::Ref<SkinPopupNew> self(this);
    for (const auto& row : FarmerCategory() ? farmerList : zombieList) {
        engine::GameObject* tile = engine::Instantiate(RoleUnit.get(), BottomShowContent->transform());
        tile->SetName("RoleUnit" + std::to_string(row->id())); // a name per skin, for scripted sessions
        // The row is set before SetActive, so that code run by the activation can already read it.
        if (auto* unit = tile->GetComponent<SkinPopupRoleUnitMono>()) unit->skinData = row;
        tile->SetActive(true);
        // Marks the selected tile, which need not be the skin in use. Moving the mark is why a new
        // selection builds the tiles again.
        SetShown(At(tile, "Broad"), row->id() == nowShowSkinID);
        const int id = row->id();
        Wire(At(tile, "BG"), [self, id] {
            if (SkinPopupNew* s = self.get()) s->SelectTile(id);
        });
    }
}

// Runs the single steps instead of RefreshPage, whose RefershSkinData would set nowShowSkinID back
// to the saved skin and lose the click. The lists keep their order, since selecting a tile changes
// no ownership.
void SkinPopupNew::SelectTile(int skinId) {
    nowShowSkinID = skinId;
    ShowSkeletonAni(Shown()).Named("SkinPopupNew.ShowSkeletonAni").Forget();
    RefershButtonViewContent();
    RefreshBuyOrUseButton();
    RefershSkillShowContent();
    ::Rebuild(SkinShow.get());
    ::Rebuild(SkinShow.get());
}

void SkinPopupNew::OnSkinCategoryFarmerClicked() {
    // A click on the open category does nothing, which keeps the tile the player has selected; a
    // refresh would go back to the saved skin.
    if (FarmerCategory()) return;
    SelectFarmerCategory();
    nowShowSkinID = DataManager::Instance().GameData.PlayerSkin;
    RefershButtonViewContent();
    RefreshBuyOrUseButton();
    ShowSkeletonAni(Shown()).Named("SkinPopupNew.ShowSkeletonAni").Forget();
}

void SkinPopupNew::OnSkinCategoryZombieClicked() {
    engine::GameObject* sel = At(SkinCategory.get(), "Zombies/Selected");
    if (sel && sel->activeSelf()) return;
    SelectZombieCategory();
    nowShowSkinID = DataManager::Instance().GameData.HunterSkin;
    RefershButtonViewContent();
    RefreshBuyOrUseButton();
    ShowSkeletonAni(Shown()).Named("SkinPopupNew.ShowSkeletonAni").Forget();
}

// The four tab objects must be switched before RefreshPage, because FarmerCategory() reads them to
// choose both the list and the saved skin.
void SkinPopupNew::SelectFarmerCategory() {
    engine::GameObject* cat = SkinCategory.get();
    SetShown(At(cat, "Zombies/Selected"), false);
    SetShown(At(cat, "Zombies/UnSelected"), true);
    SetShown(At(cat, "Farmers/Selected"), true);
    SetShown(At(cat, "Farmers/UnSelected"), false);
    RefreshPage();
}

// Mirrors SelectFarmerCategory, with the same order: "Farmers/Selected" has to be off before the
// refresh asks which category is open.
void SkinPopupNew::SelectZombieCategory() {
    engine::GameObject* cat = SkinCategory.get();
    SetShown(At(cat, "Farmers/Selected"), false);
    SetShown(At(cat, "Farmers/UnSelected"), true);
    SetShown(At(cat, "Zombies/Selected"), true);
    SetShown(At(cat, "Zombies/UnSelected"), false);
    RefreshPage();
}

void SkinPopupNew::OnTryRoleClicked() {
    engine::Ref<SkinPopupNew> self(this);
    // The trial is granted in the gate's callback, not by the click itself, so nothing is stored
    // here if the gate does not call back.
    RewardAdGate::Click("SkinTrialMenu", [self] {
        if (SkinPopupNew* s = self.get()) s->GrantTrial();
    });
    Rebuild();
}

void SkinPopupNew::GrantTrial() {
    DataManager& dm = DataManager::Instance();
    auto skin = Shown();
    if (!skin) return;
    // Each type has its own trial slot, so a farmer trial and a zombie trial can wait side by
    // side. Any other type is logged and stores nothing.
    if (skin->type() == 1)
        dm.SetPlayerSkinTry(nowShowSkinID);
    else if (skin->type() == 2)
        dm.SetHunterSkinTry(nowShowSkinID);
    else {
        engine::LogError(kTag, "OnTryRoleClickedError: skin " + std::to_string(skin->id()) + " has type " +
                                   std::to_string(skin->type()));
        return;
    }
    // Leaves out RefershSkinData, so the skin just put on trial stays selected while its trial
    // button goes and its action button is worked out again.
    RefershSkillShowContent();
    RefershButtonViewContent();
    RefreshBuyOrUseButton();
}

void SkinPopupNew::OnRoleBuy(int skinId) {
    // The shared pointer lives until the call returns, so the row stays valid for UnLockSkin,
    // which still reads it after RefreshPage has replaced the lists. An unknown id does nothing.
    if (auto skin = DataManager::Instance().GetSkinById(skinId)) UnLockSkin(*skin);
}

void SkinPopupNew::UnLockSkin(const Skin& skinData) {
    DataManager& dm = DataManager::Instance();
    if (skinData.lockType() != 1) {
        // Video skins have no button here; nothing else can be bought.
        engine::LogError(kTag, "SkinPopupNew.UnLockSkin: skin " + std::to_string(skinData.id()) + " has lockType " +
                                   std::to_string(skinData.lockType()));
        return;
    }
    // A cost that cannot be read stops the purchase here, before any coins are touched.
    const std::optional<int> cost = skinData.CoinCost();
    if (!cost) {
        engine::LogError(kTag, "skin " + std::to_string(skinData.id()) + " has cost \"" + skinData.cost() + "\"");
        return;
    }
    // Having exactly the cost is enough: 500 coins buy a skin for 500 and leave 0, while 499 lead
    // to the tip and the coin list.
    if (dm.Coin() < *cost) {
        MenuServices::ShowTip(engine::Localization::GetTranslation("TipNoCoins"));
        engine::Transform* up = gameObject()->transform()->parent();
        // The lambda captures nothing and takes the parent as a parameter, because parameters are
        // copied into the coroutine's frame. Captures would belong to the temporary lambda, which
        // is gone once this statement ends, while the task may still be waiting.
        [](engine::GameObject* parent) -> engine::Task<void> {
            engine::GameObject* list = co_await Tools::GetUIObject("Payment/DiamondListPopup", parent);
            if (list) list->SetActive(true);
        }(up ? up->gameObject() : nullptr)
                                               .Named("SkinPopupNew.DiamondList")
                                               .Forget();
        return;
    }
    dm.AddCoin(-*cost);
    MenuServices::LogDICEvent("resource_spend", {{"mode", dm.GetModeString()},
                                                 {"level", dm.GetModeLevelNew()},
                                                 {"resource_type", "0"},
                                                 {"spend_source", "0"},
                                                 {"gemsuse_id", std::to_string(skinData.id())},
                                                 {"gemsuse_amount", *cost},
                                                 {"amount", 1}});
    dm.SkinBuy(skinData.id());
    MenuServices::LogDICEvent("resource_gain", {{"mode", dm.GetModeString()},
                                                {"level", dm.GetModeLevelNew()},
                                                {"resource_type", "1"},
                                                {"gain_source", "4"},
                                                {"amount", skinData.id()}});
    engine::LogInfo(kTag, "skin bought " + std::to_string(skinData.id()));
    // Needs to follow SkinBuy, so that DisplayOrder asks about ownership again and moves the new
    // skin in among the owned ones.
    RefreshPage();
    MenuServices::LogEventEn("Game_Shop", "SkinBuy_" + std::to_string(skinData.id()));
}

void SkinPopupNew::OnFarmerRoleSelected(int skinId) {
    DataManager::Instance().SetPlayerSkin(skinId);
    engine::LogInfo(kTag, "farmer skin in use " + std::to_string(skinId));
    // The grid and preview do not depend on the skin in use, so just the button is worked out
    // again. The selection stays on this skin.
    RefreshBuyOrUseButton();
}

void SkinPopupNew::OnZombieRoleSelected(int skinId) {
    DataManager::Instance().SetHunterSkin(skinId);
    engine::LogInfo(kTag, "zombie skin in use " + std::to_string(skinId));
    RefreshBuyOrUseButton();
}

// Takes the pointer by value so that the coroutine's frame keeps the row alive across the wait;
// the path and skin name are read from it on either side.
engine::Task<void> SkinPopupNew::ShowSkeletonAni(std::shared_ptr<const Skin> skin) {
    engine::Ref<engine::SkeletonGraphic> view = skeletonGraphic;
    if (!skin || !view) co_return;
    // The scale follows the list that holds the skin: 1.2 for zombies, 0.7 for farmers and 1 for a
    // skin in neither, such as one left out for its rank. The lists must therefore be filled
    // before this runs.
    const float s = Contains(zombieList, skin->id()) ? kZombieScale : Contains(farmerList, skin->id()) ? kFarmerScale : 1.f;
    view->transform()->SetLocalScale({s, s, 1});
    engine::SkeletonDataAsset data =
        co_await GameLoader::Instance()->LoadResSkeleton("SkeletonAnmi/SkeletonAsset/" + skin->path(), true);
    // The view is fetched again because it may have been destroyed during the load. A failed load
    // leaves the previous skeleton in place, though already at the new scale.
    engine::SkeletonGraphic* g = view.get();
    if (!g || !data) co_return;
    g->SetSkeletonDataAsset(data);
    g->initialSkinName = skin->SkeletonSkinName();
    g->AnimationName = "role";
    // Comes last, when the asset, the skin name and the animation name are all set.
    g->Initialize(true);
}

const engine::FieldTable<SkinPopupNew>& SkinPopupNew::Fields() {
    using S = SkinPopupNew;
    // Built once, at the first call; later calls return the same table.
    static const auto table = engine::FieldTable<S>()
                                  .Add("SkinCategory", &S::SkinCategory)
                                  .Add("SkinShow", &S::SkinShow)
                                  .Add("BottomShowSelect", &S::BottomShowSelect)
                                  .Add("BottomShow", &S::BottomShow)
                                  .Add("BottomShowContent", &S::BottomShowContent)
                                  .Add("SkinShowSkillsContent", &S::SkinShowSkillsContent)
                                  .Add("RoleUnit", &S::RoleUnit)
                                  .Add("SkillUnit", &S::SkillUnit)
                                  .Add("skeletonGraphic", &S::skeletonGraphic);
    return table;
}
