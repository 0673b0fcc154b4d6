// The menu's skin page: farmers and zombies, a grid of tiles (owned skins first), the selected skin's
// preview, name and skill texts, a one-match trial through the rewarded-ad gate, and one action button
// that buys a coin skin, puts an owned skin in use, or reads "InUse". The page is rebuilt whole at every
// Show, category switch, language change and coin buy; the selection then returns to the skin in use.
#pragma once

#include "data/IndexedRows.h"
#include "data/tables/Skin.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/Math.h"
#include "engine/motion/SkeletonGraphic.h"

#include <functional>
#include <string>

class SkinPopupNew : public engine::Component {
public:
    /// What the action button does for the shown skin.
    enum class Action { None, Buy, UseFarmer, UseZombie };
    struct ButtonState {
        bool shown = false;
        std::string term; // the label's term ("Buy", "Use", "InUse"); empty when hidden
        Action action = Action::None;
        bool operator==(const ButtonState&) const = default;
    };
    /// The grid's layout values from the screen size (canvas units).
    struct GridSize {
        float areaHeight; // the grid area's height under the preview
        engine::Vec2 cell;
    };
    static constexpr float kCellAspect = 1.4171429f;
    static constexpr float kPreviewHeight = 800, kTopBar = 200, kBottomBar = 237;

    engine::Ref<engine::GameObject> SkinCategory, SkinShow, BottomShowSelect, BottomShow, BottomShowContent,
        SkinShowSkillsContent, RoleUnit, SkillUnit;
    engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
    float width = 0, height = 0;
    RowList<Skin> farmerList, zombieList;
    int nowShowSkinID = 0;

    void Awake() override;
    void OnDestroy() override;

    void Show();
    void RefreshPage();
    void OnSkinCategoryFarmerClicked();
    void OnSkinCategoryZombieClicked();
    void SelectFarmerCategory();
    void SelectZombieCategory();
    void OnTryRoleClicked();
    void OnRoleBuy(int skinId);
    /// Buys a coin skin: the tip and the coin list when coins are short, else the coins are spent and
    /// the skin is owned (the record is written with the next save).
    void UnLockSkin(const Skin& skinData);
    void OnFarmerRoleSelected(int skinId);
    void OnZombieRoleSelected(int skinId);
    void SelectTile(int skinId);

    void RefershSkinData();
    void RefershSkillShowContent();
    void RefreshBuyOrUseButton();
    void RefershButtonViewContent();

    bool FarmerCategory() const;

    /// Owned rows ranked SSR down to A, then the others ranked A up to SSR; a row with a rank outside
    /// the five is a sheet error and is left out (logged).
    static RowList<Skin> DisplayOrder(const RowList<Skin>& rows, const std::function<bool(const Skin&)>& owned);
    /// The action button for `skin`: `trial` is the waiting trial of its type (0 none), `inUse` the
    /// skin in use of its type when no trial waits.
    static ButtonState ButtonFor(const Skin& skin, bool owned, int trial, int inUse);
    /// From a phone-shaped screen `width` x `height`, the category bar's and the tab strip's heights,
    /// and the grid's insets and spacing: three tiles a row.
    static GridSize GridFor(float width, float height, float categoryHeight, float stripHeight, float insets,
                            float spacingX);

    static const engine::FieldTable<SkinPopupNew>& Fields();

private:
    engine::Task<void> ShowSkeletonAni(std::shared_ptr<const Skin> skin);
    void GrantTrial();
    void Rebuild();
    std::shared_ptr<const Skin> Shown() const;
};
