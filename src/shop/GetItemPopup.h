// The reward popup: shows a reward the player has just been granted (an icon by the reward's type and
// its amount, or a placeable item's name) and, for coins, may offer to double it through the rewarded-ad
// gate. The opener grants the reward itself; the popup grants only the doubling. One object per scene,
// made from the window template "GetItemPopup" by the hub and then only hidden and shown; while it shows
// the match is paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "ui/PopupInterfaces.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine
class DataManager;

using OpenFrom = GetItemPopupOpenFrom;

class GetItemPopup : public engine::Component, public IGetItemPopup {
public:
    static constexpr float kCancelDelay = 1.5f;
    static constexpr const char* kVoucherIcon = "Assets/RiDoro/Images/Common/icon_videoCash.png";

    engine::Ref<engine::Text> NumText;
    engine::Ref<engine::GameObject> VideoBtn;
    engine::Ref<engine::GameObject> CloseBtn;
    engine::Ref<engine::GameObject> CancelBtn;
    engine::Ref<engine::GameObject> CoinsIcon, GoldIcon, PowerIcon;
    engine::Ref<engine::Image> Icon;
    /// Run at every close; set by an opener and never cleared here.
    std::function<void()> CloseCall;
    /// An opener's hook; every close clears it without running it.
    std::function<void()> CloseLogEventEnCall;

    bool _isDouble = false;
    std::string _type;
    int _id = 0;
    int _num = 0;
    OpenFrom _from = OpenFrom::Other;
    bool isShow = false;

    static const engine::FieldTable<GetItemPopup>& Fields();

    /// Stores the request and, while the popup shows, displays it (sprites arrive on a later frame).
    void Show(bool isDouble, std::string type, int id, int num, OpenFrom from) override;
    /// The doubling offer through the rewarded-ad gate (scene tag "DoubelItem").
    void VideoClick();
    void DoDoubleItemAD(DataManager& dm);
    /// Unpauses, hides, runs CloseCall, clears CloseLogEventEnCall, runs CloseGameRunCall once.
    void Hide();
    /// Hides the decline button for kCancelDelay seconds of game time.
    engine::Routine delay();

    void Awake() override;
    void OnEnable() override;

private:
    void GrantDouble();
    void Display();
    /// Sets the loaded icon and pauses, unless the popup has closed or displayed another request since
    /// display `generation` began.
    static engine::Task<void> ShowIcon(engine::Ref<GetItemPopup> self, int generation, std::string key,
                                       bool common, bool numVisible, std::string numText);
    int displayGeneration_ = 0;
};
