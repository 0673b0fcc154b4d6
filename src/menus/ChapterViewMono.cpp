// The chapter strip's endless band and figures, and the chapter unlock popup.
#include "menus/ChapterViewMono.h"

#include "data/DataManager.h"
#include "data/SkinDataSvc.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/GameLoader.h"

#include <algorithm>

// Drives an endless sideways band with two animated figures, and shows the picture of a newly
// reached chapter. Start fills the skin lists and launches the two figure loads, while each fixed
// step moves the scroll position and wraps it by one picture width. The unlock popup works apart
// from the strip: on waking it turns the pending chapter in DataManager's game data into the
// selected one and saves.
KM_REGISTER_COMPONENT(ChapterViewMono);
KM_REGISTER_FIELDS(ChapterViewMono);
KM_REGISTER_COMPONENT(ChapterUnlockPopup);
KM_REGISTER_FIELDS(ChapterUnlockPopup);
KM_REGISTER_METHODS(ChapterUnlockPopup, KM_METHOD(ChapterUnlockPopup, Show), KM_METHOD(ChapterUnlockPopup, Hide));

namespace {
constexpr std::string_view kTag = "Chapter";
}

float ChapterViewMono::Step(float value, float speed, float w) {
    value -= speed;
    // The scrollable distance is the band less the view. With `w` 1080 it is 3240 - 1080 = 2160,
    // so one picture is 1080 / 2160 = 0.5 of the value.
    const float d = 3 * w - kViewWidth;
    if (d <= 0) return value; // a band no wider than the view has nothing to wrap
    const float third = w / d;
    // Jumping by exactly one picture lands on an identical view, so the wrap is not seen: at `w`
    // 1080 and speed 0.0005, 0.5 steps to 0.4995 and becomes 0.9995. The upper test serves a
    // negative speed.
    if (value < third)
        value += third;
    else if (value > 2 * third)
        value -= third;
    return value;
}

void ChapterViewMono::Start() {
    if (filled_) return;
    filled_ = true;
    const SkinDataSvc& skins = SkinDataSvc::Instance();
    // Both lists must be filled before the figures are started, because ShowSkeletonAni uses them
    // to tell a hunter from a farmer. A missing list becomes an empty one.
    farmerList = skins.GetSkinListDataByType(1).value_or(RowList<Skin>{});
    zombieList = skins.GetSkinListDataByType(2).value_or(RowList<Skin>{});
    const DataManager& dm = DataManager::Instance();
    if (auto hunter = dm.GetSkinById(kHunterSkin)) ShowSkeletonAni(hunterView, hunter).Named("ChapterView.Hunter").Forget();
    if (auto farmer = dm.GetSkinById(kFarmerSkin)) ShowSkeletonAni(farmerView, farmer).Named("ChapterView.Farmer").Forget();
}

void ChapterViewMono::FixedUpdate() {
    engine::ScrollRect* bar = ScrollBar.get();
    engine::RectTransform* center = Center.get();
    if (!bar || !center) return;
    bar->SetNormalizedPosition({Step(bar->horizontalNormalizedPosition(), speed, center->rect().width), 0});
}

engine::Task<void> ChapterViewMono::ShowSkeletonAni(engine::Ref<engine::SkeletonGraphic> view,
                                                    std::shared_ptr<const Skin> skin) {
    auto in = [&skin](const RowList<Skin>& list) {
        // Rows are compared by id, so the skin need not be the same object as the one in the list.
        return std::any_of(list.begin(), list.end(), [&skin](const auto& r) { return r->id() == skin->id(); });
    };
    // A skin in neither list keeps this scale and the view's own animation and speed.
    float scale = 1;
    if (engine::SkeletonGraphic* g = view.get()) {
        if (in(zombieList)) {
            g->timeScale = 0.7f;
            g->AnimationName = "run";
            scale = 0.4f;
        } else if (in(farmerList)) {
            g->timeScale = 1;
            g->AnimationName = "walk";
            scale = 0.25f;
        }
        g->transform()->SetLocalScale({scale, scale, 0});
    }
    engine::SkeletonDataAsset data;
    if (GameLoader* loader = GameLoader::Instance())
        data = co_await loader->LoadResSkeleton("SkeletonAnmi/SkeletonAsset/" + skin->path(), true);
    // Fetched again because the view may have been destroyed while the skeleton loaded. Without a
    // loader the data stays empty and the view keeps its old skeleton.
    engine::SkeletonGraphic* g = view.get();
    if (!g || !data) co_return;
    g->SetSkeletonDataAsset(data);
    g->initialSkinName = skin->SkeletonSkinName();
    // Comes last, since the rebuild takes up the asset, skin and animation names set before it.
    g->Initialize(true);
}

const engine::FieldTable<ChapterViewMono>& ChapterViewMono::Fields() {
    using C = ChapterViewMono;
    static const auto table = engine::FieldTable<C>()
                                  .Add("ScrollBar", &C::ScrollBar)
                                  .Add("Center", &C::Center)
                                  .Add("speed", &C::speed)
                                  .Add("hunterView", &C::hunterView)
                                  .Add("farmerView", &C::farmerView);
    return table;
}

void ChapterUnlockPopup::Awake() {
    DataManager& dm = DataManager::Instance();
    const int chapter = dm.GameData.ChapterNewSet;
    engine::Transform* pictures = transform()->Find("BGImage/Chapters");
    // Chapters count from 1 and children from 0: chapter 3 needs at least three pictures, shows
    // child 2 and stores ChapterSet 2. The 0 that marks no pending chapter ends here too, before
    // any data is changed.
    if (!pictures || chapter < 1 || chapter > pictures->childCount()) {
        engine::LogWarn(kTag, engine::Str("no picture for new chapter ", chapter));
        return;
    }
    for (int i = 0; i < pictures->childCount(); ++i)
        pictures->GetChild(i)->gameObject()->SetActive(i == chapter - 1);
    dm.GameData.ChapterSet = chapter - 1;
    // Clearing it keeps a later creation from unlocking the same chapter again; the save stores
    // both values together.
    dm.GameData.ChapterNewSet = 0;
    dm.SaveData();
    engine::LogInfo(kTag, engine::Str("chapter ", chapter, " unlocked"));
}

void ChapterUnlockPopup::Hide() {
    gameObject()->SetActive(false);
    if (CloseCall) CloseCall();
}

const engine::FieldTable<ChapterUnlockPopup>& ChapterUnlockPopup::Fields() {
    static const auto table = engine::FieldTable<ChapterUnlockPopup>();
    return table;
}
