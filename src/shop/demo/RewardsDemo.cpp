// The driver of the RewardsDemo and TestAdDemo scenes (assets/scenes/): it opens the reward popup with
// its doubling offer, or asks for a rewarded video so that the stand-in host shows its test ad, so a
// screenshot shows either screen.
#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldTable.h"
#include "services/LogEventEnSvc.h"
#include "services/RewardAdGate.h"
#include "ui/GUIManager.h"

#include <string>

namespace {

class RewardsDemo : public engine::Component {
public:
    /// "popup" or "video".
    std::string show = "popup";

    static const engine::FieldTable<RewardsDemo>& Fields() {
        static const auto t = engine::FieldTable<RewardsDemo>().Add("show", &RewardsDemo::show);
        return t;
    }

    void Start() override {
        DataManager::Instance().SetGameMode(0);
        LogEventEnSvc::Instance().GameStart();
        if (show == "video")
            RewardAdGate::Click("DoubelItem", [] {});
        else
            GUIManager::Instance()
                ->ShowGetItemPopup(true, "coin", 0, 200, GetItemPopupOpenFrom::Other, {})
                .Named("RewardsDemo")
                .Forget();
    }
};

} // namespace

KM_REGISTER_COMPONENT(RewardsDemo);
KM_REGISTER_FIELDS(RewardsDemo);
