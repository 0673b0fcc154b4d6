// DiamondList: the rows of the shop that hand out coins. Row 0 gives free coins for a rewarded video
// (scene tag "FreeDiamonds"), VideoCoinCountMax times a day; rows 1 to 5 are coin packs of the remote
// settings, each with an every-take bonus and a bonus on its first take ever. Taking a pack grants its
// coins at once (the game has no store of its own), counts toward the coin-pack voucher ticket and
// sends "RefreshTicketList". The rows are the children of the child "List"; the list rebuilds itself
// each time it becomes active and after each claim.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

class Recharge;

class DiamondList : public engine::Component {
public:
    static constexpr const char* kScene = "FreeDiamonds";

    /// A pack row as it was built: its sheet row, its position k (1 to 5) and the coins it grants.
    struct PackEntry {
        engine::Ref<engine::GameObject> row;
        std::shared_ptr<const Recharge> recharge;
        int k = 0;
        int total = 0;
    };

    /// Builds every row from the current state.
    void InitDiamondList();
    /// One free claim: the coins, the event, the count, a save, the tip and a rebuild. `isCash` tells
    /// that ads removed or a voucher stood in for the video.
    void VideoClaimCoin(bool isCash);
    /// The video request of the free row.
    void DoFreeDiamondsAD();
    /// The free row's take action: nothing once the day's claims are used, else the gate.
    void FreeClick();
    /// The take action of pack k with the total it was built with.
    void PackClick(int k);

    const std::vector<PackEntry>& Packs() const { return packs_; }

    void OnEnable() override;

private:
    void BuildFreeRow(engine::GameObject* row);
    void BuildPackRow(engine::GameObject* row, int k);
    std::vector<PackEntry> packs_;
};
