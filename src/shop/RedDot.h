// A notification badge: the child "Red" of a menu button or item, shown while the badge's RedDot row,
// or any row below it in the rows' father tree, is red by its type's rule (a remembered tap, the day,
// or live game state). Every badge recomputes on "MatchRedDot"; a tap on the badge's button stores
// the tap by the row's type and sends "MatchRedDot".
#pragma once

#include "data/tables/RedDot.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Messenger.h"
#include "engine/core/Object.h"
#include "engine/view/ui/Button.h"

#include <memory>

// The sheet's row type is called RedDot too; the badge lives in this namespace and is registered for
// scene files under its plain name "RedDot".
namespace shop {

class RedDot : public engine::Component {
public:
    /// The badge's row; 0: the badge does nothing.
    int ID = 0;
    engine::Ref<engine::Button> button;       // the nearest button on this object or its parents
    engine::Ref<engine::GameObject> redImage; // the child "Red"

    void OnEnable() override;
    void OnDestroy() override;
    /// Recomputes and shows or hides "Red".
    void MatchShow();
    /// Stores the tap by the row's type, then sends "MatchRedDot".
    void OnClick();

    /// True when the row or a row below it is red. Types 1, 2 and 4 read the stored state of `ownId`
    /// (the badge's own ID) whichever row is judged; types 6 and 7 judge by the row's own id.
    static bool MatchIsRedAllChild(const ::RedDot& row, int ownId);
    static bool MatchIsRed(const ::RedDot& row, int ownId);
    /// The first row with the id, or nullptr.
    static std::shared_ptr<const ::RedDot> MatchData(int id);

    static const engine::FieldTable<RedDot>& Fields();

private:
    bool bound_ = false;
    engine::Messenger::ListenerId listener_ = 0;
};

} // namespace shop
