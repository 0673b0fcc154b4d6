// What the platform services ask of the screens above them: the match pause flag, tips, the
// cooldown overlay and the reward popup. The popup hub installs the real ones when its library loads;
// until then (headless tools, the services' own tests) plain stand-ins keep the flag, log the tips,
// and wait out the cooldown without an overlay.
#pragma once

#include <functional>
#include <string>

struct ServicesUi {
    std::function<bool()> IsPause;
    std::function<void(bool)> SetIsPause;
    std::function<void(const std::string&)> ShowTip;
    /// Shows the cooldown overlay that runs `timeOverAction` when the cooldown ends. The result tells
    /// whether the overlay is still open (closed by the player, or done, gives false).
    std::function<std::function<bool()>(std::function<void()> timeOverAction)> ShowWaitForAD;
    /// The reward popup: (isDouble, type, id, num, from).
    std::function<void(bool, const std::string&, int, int, int)> ShowGetItemPopup;

    /// The hooks in force. Missing entries fall back to the stand-ins.
    static ServicesUi& Current();
    /// Replaces the hooks (entries left empty keep the stand-ins). Reset for tests.
    static void Install(ServicesUi ui);

    // Calls through whichever hook is in force.
    static bool Paused();
    static void SetPaused(bool paused);
    static void Tip(const std::string& msg);
    static std::function<bool()> WaitForAD(std::function<void()> timeOverAction);
    static void GetItemPopup(bool isDouble, const std::string& type, int id, int num, int from);
};
