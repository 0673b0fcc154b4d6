// The decoration figures, the idle character and the key hook.
#include "menus/MenuDecoration.h"

#include "data/DataManager.h"
#include "data/SkinDataSvc.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/view/Input.h"
#include "framework/GameLoader.h"
#include "menus/SkinPopupNew.h"

// Three components that share no state. Dallowen starts two independent figure loads in Awake and
// then takes its skin lists from the skin service without waiting for them. PlayerCtrl passes a
// state name from Start through SetCharacterState to SetAnimation, while CodeTest polls the
// keyboard every frame.
KM_REGISTER_COMPONENT(Dallowen);
KM_REGISTER_FIELDS(Dallowen);
KM_REGISTER_COMPONENT(PlayerCtrl);
KM_REGISTER_FIELDS(PlayerCtrl);
KM_REGISTER_COMPONENT(CodeTest);
KM_REGISTER_FIELDS(CodeTest);

void Dallowen::Awake() {
    // Forget lets Awake go on without waiting, so the figure appears whenever its load finishes.
    ShowFigure(FarmerSkeletonGraphic, 0.5f, "SkeletonAnmi/SkeletonAsset/Player/player_5", "default", "walk")
        .Named("Dallowen.ShowSkeletonAni")
        .Forget();
    ShowFigure(ZombineSkeletonGraphic, 0.8f, "SkeletonAnmi/SkeletonAsset/Hunter/hunter_1", "zombie01", "run")
        .Named("Dallowen.ShowSkeletonAni2")
        .Forget();
    // A lookup without a result becomes an empty list, so the loop below simply finds nothing.
    charSkins = SkinDataSvc::Instance().GetSkinListDataByType(1).value_or(RowList<Skin>{});
    zombineSkins = SkinDataSvc::Instance().GetSkinListDataByType(2).value_or(RowList<Skin>{});
    const int used = GetUseByCherType(1);
    // usdChar stays null when no row has the saved id; if several had it, the last would win.
    for (const auto& row : charSkins)
        if (row && row->id() == used) usdChar = row;
}

int Dallowen::GetUseByCherType(int type) {
    const DataManager& dm = DataManager::Instance();
    if (type == 1) return dm.GameData.PlayerSkin;
    if (type == 2) return dm.GameData.HunterSkin;
    return 0;
}

engine::Task<void> Dallowen::ShowFigure(engine::Ref<engine::SkeletonGraphic> view, float scale, std::string data,
                                        std::string skin, std::string animation) {
    if (!view) co_return;
    // Scaled before the load, so the figure already has its size when it first appears.
    view->transform()->SetLocalScale({scale, scale, 0});
    engine::SkeletonDataAsset loaded = co_await GameLoader::Instance()->LoadResSkeleton(data, true);
    // The view is fetched again because it may have been destroyed during the wait.
    engine::SkeletonGraphic* g = view.get();
    // A missing figure stays empty; the other one is loaded on its own.
    if (!g || !loaded) co_return;
    g->SetSkeletonDataAsset(loaded);
    g->initialSkinName = skin;
    g->AnimationName = animation;
    // Comes last because the figure is built from the asset, skin and animation set above.
    g->Initialize(true);
}

void PlayerCtrl::Start() {
    currentState = "Idle";
    SetCharacterState(currentState);
}

void PlayerCtrl::SetCharacterState(const std::string& state) {
    // Any other name leaves the running animation untouched, although Start has already stored the
    // name in currentState.
    if (state == "Idle") SetAnimation(idle, true, 1);
}

void PlayerCtrl::SetAnimation(const std::string& animation, bool loop, float timeScale) {
    engine::SkeletonGraphic* s = skeletonAnimation.get();
    if (!s) return;
    // The speed belongs to the track just started, so it is set only if one came back.
    if (auto track = s->state().SetAnimation(0, animation, loop)) track->timeScale = timeScale;
}

void CodeTest::Update() {
    engine::GameObject* page = aa.get();
    if (!page) return;
    // If both keys go down in the same frame, A wins.
    if (engine::Input::GetKeyDown(engine::KeyCode::A)) {
        if (auto* skins = page->GetComponentInChildren<SkinPopupNew>(true)) skins->Show();
    } else if (engine::Input::GetKeyDown(engine::KeyCode::B)) {
        page->SetActive(false);
    }
}

const engine::FieldTable<Dallowen>& Dallowen::Fields() {
    // Only the two views are listed; the skin lists are filled in Awake.
    static const auto table = engine::FieldTable<Dallowen>()
                                  .Add("FarmerSkeletonGraphic", &Dallowen::FarmerSkeletonGraphic)
                                  .Add("ZombineSkeletonGraphic", &Dallowen::ZombineSkeletonGraphic);
    return table;
}

const engine::FieldTable<PlayerCtrl>& PlayerCtrl::Fields() {
    static const auto table = engine::FieldTable<PlayerCtrl>()
                                  .Add("skeletonAnimation", &PlayerCtrl::skeletonAnimation)
                                  .Add("idle", &PlayerCtrl::idle);
    return table;
}

const engine::FieldTable<CodeTest>& CodeTest::Fields() {
    static const auto table = engine::FieldTable<CodeTest>().Add("aa", &CodeTest::aa);
    return table;
}
