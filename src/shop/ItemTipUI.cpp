// The item tip's placement and its texts by item kind.
#include "shop/ItemTipUI.h"

#include "data/DataManager.h"
#include "data/ItemData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/view/Camera.h"
#include "engine/view/ui/Canvas.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/RectTransformUtility.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "shop/BuildingTexts.h"

// Places a tooltip over a target and fills its name and detail lines. Both Show overloads first
// run Init, which caches the canvas, camera and text references that Place and the text writes
// depend on. The overload for an item asks TextsFor for its two texts, while the other takes them
// ready-made. Neither one activates the object.
KM_REGISTER_COMPONENT(ItemTipUI);

namespace {
std::string T(std::string_view term) {
    return engine::Localization::GetTranslation(term);
}
} // namespace

// Runs its lookups once, even when some fail: isInit is set regardless, so the camera, canvas and
// texts must exist at the first Show. A reference that was not found stays empty and its use is
// skipped later.
void ItemTipUI::Init() {
    if (isInit) return;
    if (engine::GameObject* cam = engine::GameObject::Find("Camera"))
        uiCamera = cam->GetComponent<engine::Camera>();
    if (engine::GameObject* c = engine::GameObject::Find("Canvas")) {
        canvas = c->GetComponent<engine::Canvas>();
        canvasRect = dynamic_cast<engine::RectTransform*>(c->transform());
    }
    rect = dynamic_cast<engine::RectTransform*>(transform());
    if (engine::Transform* n = transform()->Find("Bg/Name"))
        nameText = n->gameObject()->GetComponent<engine::Text>();
    if (engine::Transform* d = transform()->Find("Bg/Detail"))
        detailText = d->gameObject()->GetComponent<engine::Text>();
    isInit = true;
}

// Without a target, canvas rectangle or own rectangle the tip keeps its previous position.
void ItemTipUI::Place(engine::Transform* target) {
    engine::RectTransform* area = canvasRect.get();
    engine::RectTransform* self = rect.get();
    if (!target || !area || !self) return;
    // An overlay canvas has no camera: world units are its pixels.
    const engine::Camera* cam = canvas && canvas->isOverlay() ? nullptr : uiCamera.get();
    // Converts in two steps, world to screen and screen to canvas-local. Both must use the same
    // camera, or the same null for an overlay canvas, or the tip lands away from its target.
    const engine::Vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(cam, target->position());
    engine::Vec2 local;
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screen, cam, local))
        self->SetAnchoredPosition(local);
}

void ItemTipUI::Show(std::string name, std::string detail, engine::Transform* target) {
    Init();
    Place(target);
    if (engine::Text* t = nameText.get()) t->SetText(name);
    if (engine::Text* t = detailText.get()) t->SetText(detail);
    engine::LogInfo("ItemTipUI", "detailText.text:" + detail);
}

// An empty pair and nullopt differ: the pair blanks both lines, while nullopt leaves the previous
// texts standing.
std::optional<std::pair<std::string, std::string>> ItemTipUI::TextsFor(const ItemData& data) {
    switch (data.id()) {
    case ItemData::Coins:
        return std::pair{T("DIAMOND"), T("DIAMOND")};
    case ItemData::SkinUnlock: {
        const auto skin = data.SkinData();
        // A missing skin gives an empty name, so the detail is then just the translated role word
        // and a colon. With "Role" and "Knight" it reads "Role:Knight".
        const std::string name = skin ? CurrentLanguageText(*skin, "name") : "";
        return std::pair{name, T("Role") + ":" + name};
    }
    case ItemData::SkillBuildStock: {
        data.iconUrl(); // resolves the building
        const auto& b = data.SkillBuildData();
        // Still no building after the call above: blank lines, so the tip does not describe the
        // item shown before.
        if (!b) return std::pair{std::string(), std::string()};
        return std::pair{BuildingText(*b, "name"), BuildingText(*b, "detail")};
    }
    case ItemData::VideoVouchers:
        return std::pair{T("VideoCash"), T("VideoCash")};
    case ItemData::TalentUnlock: {
        const auto talent = data.TalentData();
        if (!talent) return std::pair{std::string(), std::string()};
        return std::pair{CurrentLanguageText(*talent, "name"), CurrentLanguageText(*talent, "detail")};
    }
    case ItemData::RemoveAds:
        return std::pair{T("Btn_STOPADS"), T("Btn_STOPADS")};
    case ItemData::TowerUpgradeMax:
        return std::pair{T("UPGRADEMAX"), T("UPGRADEMAX")};
    case ItemData::DoubleSpeed:
        return std::pair{T("DetailTimeSpeed"), T("DetailTimeSpeed")};
    case ItemData::AllTalents:
        return std::pair{T("Perma Unlock All"), T("Perma Unlock All")};
    default:
        return std::nullopt;
    }
}

// The tip moves to the target even for kinds whose texts stay unchanged.
void ItemTipUI::Show(const ItemData& data, engine::Transform* target) {
    Init();
    Place(target);
    if (auto texts = TextsFor(data)) {
        if (engine::Text* t = nameText.get()) t->SetText(texts->first);
        if (engine::Text* t = detailText.get()) t->SetText(texts->second);
    }
    // Reads the text back from the widget because it may be left over from an earlier item;
    // without a detail text it logs an empty string.
    engine::LogInfo("ItemTipUI", "detailText.text:" + (detailText ? detailText->text() : std::string()));
}
