// The receiver of the host's callbacks: each arrives by name with one text argument, on the main
// thread, and becomes a game action here. Bytes of the argument that are not UTF-8 become U+FFFD
// before any callback sees them. A JSON callback whose argument does not parse is logged and
// dropped. The test hooks (KillHunter, GameOver, Test1) are dispatched only when a test build has
// registered them. The boot scene holds its object, which is kept across scenes; waking it starts the
// host, so the host's start-up reports (player id, country, eCPM) come before anything asks for them.
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

class AdListener : public engine::Component {
public:
    using Handler = std::function<void(const std::string&)>;

    /// Runs the callback `name` with `arg`; an unknown name is logged. Exceptions are logged and the
    /// callback has no effect.
    static void Receive(const std::string& name, const std::string& arg);
    /// Whether `name` is a callback the game answers to.
    static bool Knows(const std::string& name);
    /// Test builds only: registers a test hook. Reset for tests keeps registered hooks.
    static void RegisterTestHook(const std::string& name, Handler handler);

    void Awake() override;
};
