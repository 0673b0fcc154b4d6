// The host in force and the two callers of its static methods.
#include "services/HostBridge.h"

#include "engine/core/Loop.h"
#include "engine/core/Reset.h"
#include "services/host/StandinHost.h"

#include <memory>

namespace {
std::unique_ptr<PlatformHost>& Slot() {
    static std::unique_ptr<PlatformHost> s;
    return s;
}
const bool g_reset = engine::RegisterReset([] { Slot().reset(); });
// The stand-in's test ad lives in the kept scene and its log writer is a thread: both end while the
// engine still stands, not in static destruction.
const bool g_exit = (engine::Application::AddExitHook([] { Slot().reset(); }), true);
} // namespace

nlohmann::ordered_json HostArgJson(const HostArg& arg) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, arg);
}

PlatformHost& PlatformHost::Current() {
    if (!Slot()) Slot() = std::make_unique<StandinHost>();
    return *Slot();
}

void PlatformHost::Install(std::unique_ptr<PlatformHost> host) {
    Slot() = std::move(host);
}

void HostCallAndroid::CallStaticMethod(const std::string& mName, const HostArgs& args) {
    PlatformHost::Current().CallStatic(mName, args);
}

void CallAndroid::CallStatic(const std::string& mName, const HostArgs& args) {
    PlatformHost::Current().CallStatic(mName, args);
}
