// FunctionButton: keeps a menu button closed until the player has earned its feature. Its `Function`
// row decides: type 2 waits for a stage to be passed (the talent tab, 207, opens early once the talent
// reveal has been earned), type 4 for a number of rewarded videos (203 and 204 only, counted in the
// preference store). A closed button shows its "Lock" child; its lock's tap plays a video towards the
// count or explains the stage needed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"

#include <memory>

class Function;

class FunctionButton : public engine::Component {
public:
    static constexpr int kHunterMode = 203, kWarriorsMode = 204, kTalent = 207;

    /// The `Function` row; set in the scene.
    int id = 0;
    /// 1 plain; 2 also hides "Icon" while locked; 3 the component does nothing.
    int mode = 1;

    static const engine::FieldTable<FunctionButton>& Fields();

    void Awake() override;
    /// Evaluates the gate and applies the look; on creation and on "UnlockMenuButton".
    void MatchLock();
    void DoLock(bool isLock);
    /// The tap on a closed button.
    void LockTip();
    bool locked() const { return locked_; }

private:
    /// The video count of 203 or 204, or -1 for any other row.
    int VideoCount() const;
    void ShowVideoCount(int count);
    void CountVideo();

    std::shared_ptr<const Function> data_;
    bool locked_ = false;
};
