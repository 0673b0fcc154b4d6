// PaymentPopup: the shop page, the menu's first tab. A vertical scroll page whose content holds the
// shop's sections one under the other (packs, offer cards, the coin list, the voucher tickets); the
// menu opens it at a section. The ticket list exchanges coins, watched videos, play time and coin
// packs taken for video vouchers: coin tickets may be taken again and again, the others once a day.
// Made from the template "Payment/PaymentPopup" under the menu's page parent; not a window.
#pragma once

#include "data/tables/AdTicket.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

#include <memory>
#include <vector>

class ScrollViewNevigation;

class PaymentPopup : public engine::Component {
public:
    /// The scroll content; its children are the page's sections in order.
    engine::Ref<engine::Transform> content;
    /// The section "TicketList" of `content`, found when the page wakes.
    engine::Ref<engine::Transform> ticketList;
    /// The navigator on "BGImage/Scroll View", found when the page wakes.
    engine::Ref<ScrollViewNevigation> scrollNevigation;
    /// False until the first ticket refresh has wired the tickets' buttons.
    bool hasAddClick = false;

    static const engine::FieldTable<PaymentPopup>& Fields();

    void Awake() override;
    void OnDestroy() override;

    /// Activates the page, refreshes the tickets, waits a frame and glides to section `progress`.
    engine::Task<void> Show(int progress);
    /// Deactivates the page and hides the item tip.
    void Hide();
    /// The scroll view moved: the item tip goes.
    void OnScroll();
    /// Glides to the child of `content` at `progress`; 0 leaves the view where it is.
    void JumpToProgress(int progress);
    /// Rebuilds the ticket views from the record; also the listener of "RefreshTicketList".
    void InitTicket();
    /// The take action of the ticket at list position `no`, by the state of the latest refresh.
    void TicketItemClickEvent(int no);

    /// What the latest refresh recorded of ticket `no`: its row and whether it could be taken.
    struct TicketState {
        std::shared_ptr<const AdTicket> row;
        bool canClaim = false;
    };
    const std::vector<TicketState>& Tickets() const { return tickets_; }

private:
    std::vector<TicketState> tickets_;
};
