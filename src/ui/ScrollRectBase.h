// ScrollRectBase: a scroll view that can snap to pages. With page mode on (SetPageGrid) a drag turns
// whole pages, the view glides to the chosen page, and drags and page changes are reported through the
// callbacks. A view with one page (or none) keeps its target at the start. Main thread only.
#pragma once

#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/ScrollRect.h"

#include <functional>

/// A listener of a paged scroll view (stored by RegisterIScrollBase only).
class IScrollRectBase {
public:
    virtual ~IScrollRectBase() = default;
    virtual void BeginDragAction(int page) = 0;
    virtual void SetPageAction(int page) = 0;
    virtual void DragAction(engine::PointerEventData& e) = 0;
    virtual void DragPageAction(int page) = 0;
    virtual void EndDragAction(int page) = 0;
};

class ScrollRectBase : public engine::ScrollRect {
public:
    using PageCallback = std::function<void(int)>;

    PageCallback BeginDragAction;
    PageCallback SetPageAction;
    std::function<void(engine::PointerEventData&)> DragAction;
    PageCallback DragPageAction;
    PageCallback EndDragAction;
    IScrollRectBase* scroll = nullptr;
    bool UsePage = false;
    /// Horizontal drag speed (pixels per drag event) above which a drag turns the page.
    float SpeedCritical = 20;
    float Page_PerOne = 0;
    int Page_Count = 0;
    int Page_Min = 0, Page_Max = 0;
    float AllWidth = 0;
    float AllHeight = 0;
    bool bUpdateEnd = false;
    float speed = 0;
    int currentPage = 0;
    /// Target horizontal position, normalised 0..1.
    float scrollendpos = 0;
    std::function<void()> mPageAniFinish;
    float BeginDragPos = 0, EndDragPos = 0;

    static const engine::FieldTable<ScrollRectBase>& Fields();

    /// Drags are handled while set; clearing it also clears bDragging.
    bool UseDrag() const { return useDrag_; }
    void SetUseDrag(bool on);
    bool bDragging() const { return dragging_; }
    /// Setting it also clears bSendFinish.
    void SetbDragging(bool on);
    bool bSendFinish() const { return sendFinish_; }
    void SetbSendFinish(bool on) { sendFinish_ = on; }

    void RegisterIScrollBase(IScrollRectBase* s) { scroll = s; }
    void SetBeginDragEvent(PageCallback c) { BeginDragAction = std::move(c); }
    void SetDragPageEvent(PageCallback c) { SetPageAction = std::move(c); }
    void SetDragEvent(std::function<void(engine::PointerEventData&)> c) { DragAction = std::move(c); }
    void SetDragCurPageEvent(PageCallback c) { DragPageAction = std::move(c); }
    void SetEndDragEvent(PageCallback c) { EndDragAction = std::move(c); }

    /// Page mode on with `count` pages of `pageWidth` (the view's own width with useScroll, horizontal
    /// views only); with isChangeChildPos the content is sized and its children after the first placed.
    void SetPageGrid(float pageWidth, int count, bool isChangeChildPos, bool useScroll);
    /// Moves to `page` (nothing when it is the current one), gliding when `animate`; `onFinish` runs when
    /// a glide ends.
    void SetPage(int page, bool animate, std::function<void()> onFinish = {});
    void SetMinAndMaxPageIndex(int min, int max);
    int GetCurPage() const { return currentPage; }
    void UpdateScrollEndPos() { scrollendpos = PagePosition(currentPage); }
    static int GetNextPage(int currentindex, int pageCount, bool left) {
        return left ? currentindex - pageCount : currentindex + pageCount;
    }
    /// The normalised position of a page: page / (Page_Count - 1), or 0 with fewer than two pages.
    float PagePosition(int page) const;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    /// The glide towards the target page.
    void Update() override;

    /// The page a drag points at now.
    int OnDragPage(const engine::PointerEventData& e);
    void OnEndDragPage(const engine::PointerEventData& e);
    void OnBeginDragPage(const engine::PointerEventData& e);

private:
    /// Pages a drag of `distance` pixels turns (truncated), or none when it is short and slow.
    bool TurnsPage(float distance) const;
    bool useDrag_ = true;
    bool dragging_ = false;
    bool sendFinish_ = false;
};
