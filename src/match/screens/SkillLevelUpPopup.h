// SkillLevelUpPopup: the zombie-mode hunter shop, placed inactive under "Canvas/GameUI/Popups" and
// opened from the level-up control of the display. Card 0 of `Layout` buys the hunter's next level,
// cards 1 to 3 unlock the skills of the hunter's skin; a player short of gold takes the card through a
// rewarded video. It does not pause the match and re-colours its prices every 0.3 s. Nothing it sells
// outlives the match.
#pragma once

#include "engine/core/Task.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "framework/BaseWindow.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class GameManager;
class RoleSkill;

class SkillLevelUpPopup : public BaseWindow {
public:
    static constexpr float kRefreshTime = 0.3f;

    engine::Ref<engine::RectTransform> BgImage;
    engine::Ref<engine::Transform> Layout;
    std::function<void()> OnCloseCall;
    float time = 0;
    std::vector<engine::Ref<engine::GameObject>> canBuyBtnList;
    std::vector<engine::Ref<engine::Text>> costTextList;
    std::vector<engine::Ref<engine::GameObject>> videoList;

    static const engine::FieldTable<SkillLevelUpPopup>& Fields();

    /// The background's height for `count` visible cards (480, 675, 879, 1080; 0 or fewer: unchanged).
    static std::optional<float> HeightFor(int count);

    void Awake() override;
    /// Collects the cards' buy buttons, prices and video marks, then sets the cards up.
    void OnEnable() override;
    void Update() override;
    void Show() override;
    void MatchUiSize(int count);
    void DOzModeSkillShopAD(GameManager* gm, int i);
    void DozModeSkillShopAD2(GameManager* gm, int i, std::shared_ptr<const RoleSkill> skill, int no);
    void Hide();

private:
    /// The shared counter of the card being set up; the video tags carry its value at the press.
    int refreshIndex_ = 0;
    void CardAction(int no, int price, std::shared_ptr<const RoleSkill> skill);
    void GrantLevel();
    void GrantSkill(int no, const RoleSkill& skill);
    /// The price of card i now, and whether it is sold out (last level, skill unlocked).
    std::pair<int, bool> PriceOf(int i) const;
};
