// UnlockPopup: the talent feature's one-time reveal. A padlock shakes harder and harder over the grey
// talent icon and breaks open; sparkles play round the coloured icon; "View" flies the icon to the
// bottom bar's talent tab, where a tap on it sends "ShowTalentPopup" and closes the popup. The menu's
// start-up queue opens it from its template under the menu screen.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "framework/BaseWindow.h"

#include <vector>

class UnlockPopup : public BaseWindow {
public:
    enum class Stage { Shaking, Opened, Flying, Waiting, Hidden };
    static constexpr float kStarIntervalTime = 0.4f;

    void Awake() override;
    void Update() override;
    void Show() override;
    void Hide();
    void OnViewClick();
    void OnIconClick();

    Stage stage() const { return stage_; }
    size_t starCount() const { return stars.size(); }

    std::vector<engine::Ref<engine::GameObject>> stars;
    bool isShowStar = false;
    float starTimeCount = 0;
    bool hasStar = false;

private:
    void Opening();
    void PlayStar(engine::GameObject* star);
    void LightLoop();
    /// The talent tab's centre as a local point of the popup, or nullopt without a fifth tab.
    std::optional<engine::Vec2> Target() const;

    engine::Ref<engine::GameObject> icon_, light1_, light2_, lock_, star_, hand_, view_;
    Stage stage_ = Stage::Shaking;
};
