// The skin trial offer: the pick, the preview and skills, the gate and the claim.
#include "menus/SkinTryPopup.h"

#include "data/DataManager.h"
#include "data/SkinDataSvc.h"
#include "data/ToolsLanguageText.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameLoader.h"
#include "services/RewardAdGate.h"
#include "shop/SafeSprites.h"

#include <charconv>

// Runs one offer from pick to claim. Show refuses early if a trial of that type waits, otherwise
// picks a skin, starts filling the skills and preview in the background and holds back the cancel
// button for a moment. VideoClick passes through the ad gate to VideoClaim, which stores the trial
// and ends in Hide, the same exit the decline button takes. The picked skin and skinType are
// shared state: the claim reads them when the gate calls back, not when the button was pressed.
KM_REGISTER_COMPONENT(SkinTryPopup);
KM_REGISTER_FIELDS(SkinTryPopup);
KM_REGISTER_METHODS(SkinTryPopup, KM_METHOD(SkinTryPopup, Hide), KM_METHOD(SkinTryPopup, VideoClick));

namespace {
constexpr std::string_view kTag = "SkinTryPopup";
constexpr float kFarmerPreviewScale = 0.65f;

void SetShown(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
template <class T> T* At(engine::GameObject* o, std::string_view path) {
    engine::Transform* t = o ? o->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
std::string Code() {
    return engine::Localization::CurrentLanguageCode();
}
} // namespace

bool SkinTryPopup::Show(int _skinType) {
    DataManager& dm = DataManager::Instance();
    // An id of 0 means no trial waits. The test comes before any change, so a refused call leaves
    // the popup as it was.
    if (_skinType == 1 && dm.PlayerSkinTry() != 0) return false;
    if (_skinType == 2 && dm.HunterSkinTry() != 0) return false;
    skinType = _skinType;
    gameObject()->SetActive(true);
    skin = dm.GetSkinById(skinType == 2 ? kDefaultHunterSkin : kDefaultFarmerSkin);
    SetShown(VideoBtn.get(), true);
    if (dm.NoAds() != 1) SetShown(VideoIcon.get(), true);
    SetShown(TitleTry.get(), true);
    MatchSkin();
    // MatchSkin leaves the default skin in place when it finds no candidate, so the default itself
    // may be owned and has to be tested here.
    if (!skin || dm.MatchSkinHas(skin->id())) {
        // Nothing to offer: hidden without running the close action of an earlier showing, which
        // belongs to an entry that has already gone on.
        gameObject()->SetActive(false);
        return false;
    }
    InitSkillList(skin).Named("SkinTryPopup.InitSkillList").Forget();
    StartCoroutine(delay());
    return true;
}

void SkinTryPopup::MatchSkin() {
    const DataManager& dm = DataManager::Instance();
    RowList<Skin> candidates;
    for (const auto& row : dm.Skins())
        if (!dm.MatchSkinHas(row->id()) && row->type() == skinType) candidates.push_back(row);
    // With three candidates the call is Range(0, 3), and the index must come out as 0, 1 or 2. The
    // empty list is ruled out first because it has no valid index.
    if (!candidates.empty()) skin = candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
}

bool SkinTryPopup::MatchFree() const {
    DataManager& dm = DataManager::Instance();
    if (dm.GameMode() != 2 || dm.MultiLevel() > dm.RemoteConfig.SkinBuyMultiLevel) return false;
    auto it = dm.TrySkinFreeList().find(dm.MultiLevel());
    // A level missing from the list counts the same as one stored with 0: no free trial used yet.
    return it == dm.TrySkinFreeList().end() || it->second == 0;
}

void SkinTryPopup::Hide() {
    // The popup is switched off before the callback runs, so a callback that opens the offer again
    // is not undone. An empty std::function would throw if called, hence the test.
    gameObject()->SetActive(false);
    if (CloseCall) CloseCall();
}

void SkinTryPopup::VideoClick() {
    const std::string scene = "SkinTrial_" + DataManager::Instance().GetModePreEnter();
    // The gate may answer after the popup is gone. The callback therefore holds a Ref and claims
    // nothing if it reads null.
    engine::Ref<SkinTryPopup> self(this);
    RewardAdGate::Click(scene, [self] {
        if (SkinTryPopup* live = self.get()) live->VideoClaim();
    });
}

void SkinTryPopup::VideoClaim() {
    DataManager& dm = DataManager::Instance();
    if (skin && skinType == 1) dm.SetPlayerSkinTry(skin->id());
    if (skin && skinType == 2) dm.SetHunterSkinTry(skin->id());
    Hide();
}

// The skin is taken by value so that it stays alive across the waits, even if the member is
// changed meanwhile.
engine::Task<void> SkinTryPopup::InitSkillList(std::shared_ptr<const Skin> skinData) {
    engine::Ref<SkinTryPopup> self(this);
    skin = skinData;
    RoleShowSkeleton(skinData).Named("SkinTryPopup.RoleShowSkeleton").Forget();
    if (engine::Text* name = Name.get()) name->SetText(Tools::GetLanguageText(Code(), *skinData, "name"));
    const std::vector<std::string> skills = SkinDataSvc::Instance().GetSkillsBySkin(*skinData);
    const size_t slots = SkillItems.size();
    for (size_t i = 0; i < slots; ++i) {
        // Checked on every pass because the previous one may have waited for an icon, and the
        // slots belong to the popup.
        if (!self) co_return;
        engine::GameObject* slot = self->SkillItems[i].get();
        if (i >= skills.size()) {
            SetShown(slot, false);
            continue;
        }
        SetShown(slot, true);
        // from_chars leaves id untouched when the text does not start with a number, so 0 is what
        // gets looked up then. An id without a row hides its slot and the loop goes on.
        int id = 0;
        std::from_chars(skills[i].data(), skills[i].data() + skills[i].size(), id);
        auto row = DataManager::Instance().GetRoleSkillById(id);
        if (!row) {
            engine::LogError(kTag,
                             "no RoleSkill row " + skills[i] + " for skin " + std::to_string(skinData->id()));
            SetShown(slot, false);
            continue;
        }
        if (auto* detail = At<engine::Text>(slot, "SkillDetail"))
            detail->SetText(Tools::GetLanguageText(Code(), *row, "detail"));
        engine::Ref<engine::GameObject> live(slot);
        engine::Sprite icon = co_await SafeSprites::Res("Skill/" + row->path());
        if (auto* image = At<engine::Image>(live.get(), "Icon")) image->SetSprite(icon);
        if (auto* text = At<engine::Text>(live.get(), "Name"))
            text->SetText(Tools::GetLanguageText(Code(), *row, "name"));
    }
    if (!self) co_return;
    if (engine::Transform* bg = self->transform()->Find("BGImage"))
        if (auto* rect = dynamic_cast<engine::RectTransform*>(bg)) {
            engine::Vec2 size = rect->sizeDelta();
            // The background grows with the number of skills: two give 150 * 2 + 915 = 1215.
            size.y = kHeightPerSkill * float(skills.size()) + kBaseHeight;
            rect->SetSizeDelta(size);
        }
}

engine::Task<void> SkinTryPopup::RoleShowSkeleton(std::shared_ptr<const Skin> skinData) {
    // A copy of the Ref is all that is needed after the wait, so the rest of this task does not
    // touch the popup itself.
    engine::Ref<engine::SkeletonGraphic> preview = skeletonAnmi;
    if (engine::SkeletonGraphic* g = preview.get()) {
        const float s = skinData->type() == 1 ? kFarmerPreviewScale : 1.f;
        g->transform()->SetLocalScale({s, s, 1});
    }
    engine::SkeletonDataAsset data = co_await GameLoader::Instance()->LoadResSkeleton(
        "SkeletonAnmi/SkeletonAsset/" + skinData->path(), true);
    engine::LogInfo(kTag, "RoleShowSkeleton " + skinData->path());
    engine::SkeletonGraphic* g = preview.get();
    if (!g || !data) co_return;
    g->SetSkeletonDataAsset(data);
    g->initialSkinName = skinData->SkeletonSkinName();
    g->AnimationName = "role";
    // Initialize comes last because it builds the graphic from the asset, skin name and animation
    // set just above.
    g->Initialize(true);
}

engine::Routine SkinTryPopup::delay() {
    SetShown(CancelBtn.get(), false);
    co_await engine::WaitForSeconds(kCancelDelay);
    SetShown(CancelBtn.get(), true);
}

const engine::FieldTable<SkinTryPopup>& SkinTryPopup::Fields() {
    using S = SkinTryPopup;
    static const auto table = engine::FieldTable<S>()
                                  .Add("SkillItems", &S::SkillItems)
                                  .Add("skeletonAnmi", &S::skeletonAnmi)
                                  .Add("Name", &S::Name)
                                  .Add("CancelBtn", &S::CancelBtn)
                                  .Add("VideoBtn", &S::VideoBtn)
                                  .Add("VideoIcon", &S::VideoIcon)
                                  .Add("TitleTry", &S::TitleTry)
                                  .Add("skinType", &S::skinType);
    return table;
}
