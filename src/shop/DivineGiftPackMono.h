// The divine pack: a limited-time offer on the way into listed multi-level stages. Taking it makes the
// next match of that stage divine (ads count as removed, the speed-up and upgrade-max buttons work).
// The offer stays open for limitSeconds from its first showing for a stage, with a countdown; each
// hide (close, take, or the time running out) runs CloseCall, which carries the stage entry on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/view/ui/Text.h"

#include <cstdint>
#include <functional>
#include <string>

class DivineGiftPackMono : public engine::Component {
public:
    engine::Ref<engine::GameObject> TimeText;   // the countdown (a text)
    engine::Ref<engine::GameObject> CloseButon; // closes the offer
    engine::Ref<engine::GameObject> BuyButon;   // takes the offer
    int limitSeconds = 3600;
    std::function<void()> CloseCall;

    /// Starts or resumes the offer for the stage; true when it is now shown. Coming back to the same
    /// stage shows it while no more than limitSeconds have passed since it was started.
    bool Show(int levelID);
    /// Deactivates the offer, then runs CloseCall when set.
    void Hide();
    /// The take action: the selected stage's next match becomes divine, a tip, then Hide().
    void OnBuy();
    /// Hides once the time is over, else shows the time left.
    void Update() override;

    /// Whole seconds since 1970-01-01 UTC.
    static std::int64_t NowSeconds();
    /// A time span in whole seconds as "hh:mm:ss" followed by eight blanks ("d.hh:mm:ss" past a day).
    static std::string CreateTimeSpan(std::int64_t seconds);

    static const engine::FieldTable<DivineGiftPackMono>& Fields();
};
