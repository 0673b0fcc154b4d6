// TalentPopup: the talent page behind the bottom bar's fifth tab. Every shown row of the talent sheet is
// an item of a tree that grows upwards, main rows on the left, side rows on the right beside the latest
// main one, with a stage label where the stage changes. A talent is bought once with coins after its
// stage and its prerequisite are reached; the grant saves the record. The menu makes the page from its
// template under "MainUI" and calls Show on every visit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/view/ui/EventInterfaces.h"
#include "framework/BaseWindow.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Talent;
namespace engine {
class Image;
class RectTransform;
class ScrollRect;
} // namespace engine

/// Put on the list's scroll view: a press on the list itself or the start of a drag runs `Call`.
class TalentEvent : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IBeginDragHandler {
public:
    std::function<void()> Call;
    void OnPointerDown(engine::PointerEventData&) override {
        if (Call) Call();
    }
    void OnBeginDrag(engine::PointerEventData&) override {
        if (Call) Call();
    }
};

class TalentPopup : public BaseWindow {
public:
    static constexpr float kRowStep = 290, kFirstRowY = 350, kExtraHeight = 700;
    static constexpr float kMainX = -300, kSideX = 270;

    /// The badge template the items get a copy of (a hidden child of the page).
    engine::Ref<engine::GameObject> RedDotPrefab;

    static const engine::FieldTable<TalentPopup>& Fields();

    void Awake() override;
    /// Activates the page, puts the list at its bottom and glides to the last owned item.
    void Show() override;
    void Hide();
    /// Re-applies every item's look and re-places the pointer.
    void RefreshList();
    void ItemClickEvent(engine::GameObject* item, std::shared_ptr<const Talent> row);
    /// The detail card's button: stage, prerequisite and coins checked in that order, then the grant.
    void OnDetailBtnClick();
    void InitView();

    /// The item views in build order, with their rows.
    const std::vector<std::pair<engine::Ref<engine::GameObject>, std::shared_ptr<const Talent>>>&
    items() const {
        return items_;
    }
    engine::GameObject* target() const { return target_.get(); }
    engine::GameObject* detailPopup() const { return detail_.get(); }

private:
    void BuildTree();
    void ApplyItemLook(engine::GameObject* item, const Talent& row);
    void InitBg();
    void MatchHand();
    void InitDetailPopup();
    void CloseDetail();
    engine::Task<void> LoadIcons();
    engine::Task<void> ShowSteps();
    engine::Task<void> GlideToTarget();
    bool Owned(int id) const;

    engine::Ref<engine::GameObject> scroll_, content_, item_, itemEx_, levelBg_, detail_, bgTop_, bgLine_,
        hand_;
    std::vector<std::pair<engine::Ref<engine::GameObject>, std::shared_ptr<const Talent>>> items_;
    std::vector<std::pair<engine::Ref<engine::Image>, std::string>> iconWait_;
    engine::Ref<engine::GameObject> lastItem_, lastItemEx_, lastHasItem_, target_, selectItem_;
    engine::Vec2 lastItemPos_, lastItemExPos_, tempHandPos_;
    std::shared_ptr<const Talent> selectData_;
    int lastLevel_ = 0;
};
