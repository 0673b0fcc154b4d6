// The skin trial offer on the way into every match from the menu: one skin of the mode's character type
// (farmers, or zombie hunters before zombie mode) that the player does not own, shown with its role
// skills and a preview, claimable for one match through the rewarded-ad gate. Claiming or declining
// hides the offer and runs CloseCall, which carries the mode entry on.
#pragma once

#include "data/tables/Skin.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/view/ui/Text.h"

#include <functional>
#include <memory>
#include <vector>

class SkinTryPopup : public engine::Component {
public:
    static constexpr int kDefaultFarmerSkin = 10006;
    static constexpr int kDefaultHunterSkin = 20009;
    static constexpr float kCancelDelay = 1.5f;
    static constexpr float kHeightPerSkill = 150, kBaseHeight = 915;

    std::vector<engine::Ref<engine::GameObject>> SkillItems; // children "Icon", "Name", "SkillDetail"
    engine::Ref<engine::SkeletonGraphic> skeletonAnmi;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::GameObject> CancelBtn;
    engine::Ref<engine::GameObject> VideoBtn;
    engine::Ref<engine::GameObject> VideoIcon;
    engine::Ref<engine::GameObject> TitleTry;
    /// Set by the opener after each successful Show; run every time the offer hides.
    std::function<void()> CloseCall;
    std::shared_ptr<const Skin> skin;
    int skinType = 1;

    /// Offers a skin of type 1 (farmer) or 2 (hunter): true when the offer is now open, false when
    /// there is nothing to offer (a trial of that type already waits, or every skin of it is owned).
    bool Show(int _skinType);
    /// Hides the offer and runs CloseCall: the decline button, and the end of every claim.
    void Hide();
    /// The claim button: the rewarded-ad gate, then the trial.
    void VideoClick();
    /// Sets the trial skin, then Hide() (the gate has spent a voucher if it took one).
    void VideoClaim();
    /// One unowned skin of skinType chosen at random; the default skin stays when there is none.
    void MatchSkin();
    /// True only in a multi-level match at or below the free-trial stage with no free trial used there.
    bool MatchFree() const;

    static const engine::FieldTable<SkinTryPopup>& Fields();

private:
    engine::Task<void> InitSkillList(std::shared_ptr<const Skin> skinData);
    engine::Task<void> RoleShowSkeleton(std::shared_ptr<const Skin> skinData);
    engine::Routine delay();
};
