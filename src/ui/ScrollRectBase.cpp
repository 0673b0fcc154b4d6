// The paged scroll view: drag rules, the glide and page changes.
#include "ui/ScrollRectBase.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/view/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

// Adds paging to a scroll view: releasing a drag picks a page and stores its normalized position
// in scrollendpos, and Update glides the content there. An animated SetPage uses the same glide
// without a drag. Update rests while dragging_ is set and after sendFinish_ marks the glide as
// reported; a new paged drag or an animated SetPage clears sendFinish_ and so lets it run again.
KM_REGISTER_COMPONENT_NAMED(ScrollRectBase, engine::ScrollRect, "ScrollRectBase");
KM_REGISTER_FIELDS(ScrollRectBase);

const engine::FieldTable<ScrollRectBase>& ScrollRectBase::Fields() {
    static const auto t = engine::FieldTable<ScrollRectBase>()
                              .Add("UsePage", &ScrollRectBase::UsePage)
                              .Add("SpeedCritical", &ScrollRectBase::SpeedCritical)
                              .Add("Page_PerOne", &ScrollRectBase::Page_PerOne)
                              .Add("Page_Count", &ScrollRectBase::Page_Count);
    return t;
}

void ScrollRectBase::SetUseDrag(bool on) {
    useDrag_ = on;
    // With dragging off, OnEndDrag returns early and would not clear this flag, which would keep
    // Update blocked.
    if (!on) dragging_ = false;
}

void ScrollRectBase::SetbDragging(bool on) {
    dragging_ = on;
    if (on) sendFinish_ = false;
}

// Maps a page index to the 0 to 1 scroll range: with 5 pages, page 2 sits at 2 / 4 = 0.5 and page
// 4 at 1.
float ScrollRectBase::PagePosition(int page) const {
    // One page (or none) has nowhere to go: its target is the start.
    return Page_Count > 1 ? float(page) / float(Page_Count - 1) : 0.f;
}

void ScrollRectBase::SetPageGrid(float pageWidth, int count, bool isChangeChildPos, bool useScroll) {
    UsePage = true;
    if (horizontal())
        Page_PerOne = useScroll ? static_cast<engine::RectTransform*>(transform())->rect().width : pageWidth;
    Page_Count = count;
    Page_Min = 0;
    Page_Max = count - 1;
    // The distance from the first page to the last, hence one page less than the count.
    AllWidth = Page_PerOne * float(count - 1);
    engine::RectTransform* c = content();
    if (!isChangeChildPos || !c) return;
    c->SetSizeDelta({AllWidth, static_cast<engine::RectTransform*>(transform())->rect().height});
    const auto& children = c->children();
    // Child 0 is left where it is; the pages start at child 1 and are centred on the content. With
    // a page width of 100 and 3 pages, AllWidth is 200 and they land at -100, 0 and 100.
    for (size_t k = 1; k < children.size(); ++k)
        if (auto* child = dynamic_cast<engine::RectTransform*>(children[k]))
            child->SetAnchoredPosition({Page_PerOne * float(k - 1) - AllWidth / 2, 0});
}

void ScrollRectBase::SetMinAndMaxPageIndex(int min, int max) {
    Page_Min = min;
    Page_Max = max;
}

void ScrollRectBase::SetPage(int page, bool animate, std::function<void()> onFinish) {
    // Asking for the current page does nothing at all: onFinish is neither stored nor run.
    if (page == currentPage) return;
    mPageAniFinish = std::move(onFinish);
    currentPage = page;
    if (SetPageAction) SetPageAction(page);
    if (animate) {
        sendFinish_ = false;
        bUpdateEnd = false;
    } else if (horizontal()) {
        SetHorizontalNormalizedPosition(PagePosition(currentPage));
    }
    scrollendpos = PagePosition(currentPage);
    if (EndDragAction) EndDragAction(currentPage);
}

// A page turns on either a fast last movement (speed is the x delta of the latest drag event) or a
// drag longer than half a page.
bool ScrollRectBase::TurnsPage(float distance) const {
    return std::fabs(speed) > SpeedCritical || distance > Page_PerOne / 2;
}

void ScrollRectBase::OnBeginDragPage(const engine::PointerEventData& e) {
    SetbDragging(true);
    BeginDragPos = e.position.x;
}

void ScrollRectBase::OnBeginDrag(engine::PointerEventData& e) {
    if (!useDrag_) return;
    ScrollRect::OnBeginDrag(e);
    if (UsePage) OnBeginDragPage(e);
    if (BeginDragAction) BeginDragAction(currentPage);
}

int ScrollRectBase::OnDragPage(const engine::PointerEventData& e) {
    speed = e.delta.x;
    const float d = std::fabs(BeginDragPos - e.position.x);
    if (!TurnsPage(d) || Page_PerOne <= 0) return currentPage;
    int n = int(d / Page_PerOne);
    // Dragging to the right brings in earlier pages, so the step becomes negative.
    if (e.position.x > BeginDragPos) n = -n;
    // An empty grid has Page_Max = -1; the inner max keeps the upper bound from falling below the
    // lower one, which std::clamp requires.
    return std::clamp(currentPage + n, Page_Min, std::max(Page_Min, Page_Max));
}

void ScrollRectBase::OnDrag(engine::PointerEventData& e) {
    if (!useDrag_) return;
    ScrollRect::OnDrag(e);
    const int pointed = UsePage ? OnDragPage(e) : 0;
    if (DragAction) DragAction(e);
    if (DragPageAction) DragPageAction(pointed);
}

void ScrollRectBase::OnEndDragPage(const engine::PointerEventData& e) {
    EndDragPos = e.position.x;
    const float d = std::fabs(BeginDragPos - EndDragPos);
    if (TurnsPage(d)) {
        // A turn moves at least one page: at a page width of 100, a drag of 60 gives 0 + 1 = 1
        // page and one of 130 gives 1 + 1 = 2.
        const int pages = (Page_PerOne > 0 ? int(d / Page_PerOne) : 0) + 1;
        const int moved = EndDragPos > BeginDragPos ? currentPage - pages : currentPage + pages;
        currentPage = std::clamp(moved, Page_Min, std::max(Page_Min, Page_Max));
    }
    bUpdateEnd = false;
    dragging_ = false;
    // Cleared so that this drag's speed cannot turn a page in a later one that ends without
    // moving.
    speed = 0;
    BeginDragPos = 0;
    EndDragPos = 0;
    scrollendpos = PagePosition(currentPage);
    if (EndDragAction) EndDragAction(currentPage);
}

void ScrollRectBase::OnEndDrag(engine::PointerEventData& e) {
    if (!useDrag_) return;
    ScrollRect::OnEndDrag(e);
    if (UsePage) OnEndDragPage(e);
}

void ScrollRectBase::Update() {
    if (!UsePage || dragging_ || sendFinish_) return;
    if (horizontal() && !bUpdateEnd && content()) {
        const float pos = horizontalNormalizedPosition();
        // Each frame covers a share of the remaining distance, a quarter at 60 frames per second
        // (15 / 60). The upper bound of 1 prevents overshooting when a frame lasts longer than
        // 1/15 second.
        const float step = std::clamp(engine::Time::deltaTime() * 15.f, 0.f, 1.f);
        const float next = pos + (scrollendpos - pos) * step;
        // The normalized remainder is scaled by the content width, and below 2 the position snaps
        // to the target, since covering only a share each frame would keep approaching it without
        // a clear end.
        if (std::fabs(scrollendpos - next) * content()->rect().width < 2) {
            SetHorizontalNormalizedPosition(scrollendpos);
            bUpdateEnd = true;
        } else {
            SetHorizontalNormalizedPosition(next);
        }
    }
    if (bUpdateEnd) {
        if (mPageAniFinish) mPageAniFinish();
        sendFinish_ = true;
    }
}
