// What the popup hub needs of the popups it opens but does not own: each popup's component implements
// the matching interface beside its engine::Component base, and the hub finds it on the popup's object
// with GetComponent<I...>(). The popups live in the libraries above this one.
#pragma once

#include "engine/core/Transform.h"

#include <functional>
#include <string>

class ItemData;

/// Where a reward popup was opened from.
enum class GetItemPopupOpenFrom { Sign = 0, Wheel = 1, Other = 2 };

/// The end-of-match screen.
class IGameOverPopup {
public:
    virtual ~IGameOverPopup() = default;
    virtual void Show(bool isWin) = 0;
};

/// The mystery box shown after the game-over claim: it runs OnCloseCall when it closes, before it
/// deactivates.
class IMysteryPopup {
public:
    virtual ~IMysteryPopup() = default;
    std::function<void()> OnCloseCall;
};

/// The warriors power-up offer.
class IWarriorsSkillPopup {
public:
    virtual ~IWarriorsSkillPopup() = default;
    /// Shows offer `no` (0 to 2).
    virtual void Show(int no) = 0;
};

/// The build list: it runs `_onHideCall` when it hides.
class IBuildingListPopup {
public:
    virtual ~IBuildingListPopup() = default;
    std::function<void()> _onHideCall;
};

/// The reward popup ("GetItemPopup"): shows a granted reward, pausing the match while it shows; when
/// closed it unpauses, runs its own close action, then CloseGameRunCall once and clears it.
class IGetItemPopup {
public:
    virtual ~IGetItemPopup() = default;
    virtual void Show(bool isDouble, std::string type, int id, int num, GetItemPopupOpenFrom from) = 0;
    std::function<void()> CloseGameRunCall;
};

/// The item tip ("ItemTipUI"), placed over the target's screen position.
class IItemTipUI {
public:
    virtual ~IItemTipUI() = default;
    virtual void Show(std::string name, std::string detail, engine::Transform* target) = 0;
    virtual void Show(const ItemData& data, engine::Transform* target) = 0;
};
