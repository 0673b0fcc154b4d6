// Shared by the services tests: the stand-in servers with every server setting pointing at them, a
// stand-in host whose ads answer on the next frame, screen hooks that record what the services ask of
// the screens, and a frame loop that runs until a condition holds.
#pragma once

#include "data/DataManager.h"
#include "engine/core/Loop.h"
#include "engine/core/Paths.h"
#include "engine/core/Reset.h"
#include "engine/net/HttpTestSupport.h"
#include "engine/store/Settings.h"
#include "services/ServicesUi.h"
#include "services/TimeManagerMono.h"
#include "services/host/StandinHost.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

namespace kmtest {

class ServicesTest : public HttpTest {
protected:
    struct Screens {
        bool paused = false;
        std::vector<bool> pauseSets;
        std::vector<std::string> tips;
        std::function<void()> waitAction; // the overlay's action while it is open
        int overlays = 0;
        std::vector<std::string> popups;
    };
    std::shared_ptr<Screens> screens = std::make_shared<Screens>();

    void SetUp() override {
        HttpTest::SetUp();
        Prepare();
    }

    /// Fresh singletons, settings and data folder for the next case of a table (the servers stay).
    void ResetForCase() {
        static int n = 0;
        engine::HttpClient::Instance().CancelAll();
        engine::ResetAll();
        engine::SetDataDir(TestDir() / ("case" + std::to_string(++n)));
        for (const char* key : {engine::servers::kSettings, engine::servers::kCount,
                                engine::servers::kLogStore, engine::servers::kReward})
            engine::Settings::Instance().Set(key, servers.BaseUrl());
        *screens = Screens{};
        Prepare();
    }

    virtual void Prepare() {
        engine::Settings::Instance().Set("host_ad_seconds", 0);
        DataManager::Instance().Init();
        DataManager::Instance().SetGameMode(0); // the menu
        ServicesUi ui;
        auto s = screens;
        ui.IsPause = [s] { return s->paused; };
        ui.SetIsPause = [s](bool p) {
            s->paused = p;
            s->pauseSets.push_back(p);
        };
        ui.ShowTip = [s](const std::string& t) { s->tips.push_back(t); };
        ui.ShowWaitForAD = [s](std::function<void()> action) -> std::function<bool()> {
            ++s->overlays;
            s->waitAction = std::move(action);
            return [s] { return bool(s->waitAction); };
        };
        ui.ShowGetItemPopup = [s](bool d, const std::string& type, int, int num, int) {
            s->popups.push_back(engine::Str(d ? "double " : "", type, " ", num));
        };
        ServicesUi::Install(ui);
    }

    /// Runs 1/60 s frames until `done` or `maxMs` of wall-clock time; false on time-out. The recorded
    /// overlay runs its action in the first frame that finds the cooldown out, as the real one does.
    bool Until(const std::function<bool()>& done, int maxMs = 5000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::Loop::Step(1.0 / 60);
            if (screens->waitAction && TimeManagerMono::Instance()->ADCDSeconds <= 0)
                std::exchange(screens->waitAction, nullptr)();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    static void Frames(int n) { engine::Loop::StepFrames(n); }

    static StandinHost& Host() { return *StandinHost::Current(); }
    /// The events of analytics.jsonl whose sink and kind match, as their data.
    static std::vector<nlohmann::json> Logged(const std::string& sink, const std::string& what) {
        std::vector<nlohmann::json> out;
        Host().FlushLog();
        std::ifstream in(StandinHost::LogFile());
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            if (j["sink"] == sink && j["what"] == what) out.push_back(j["data"]);
        }
        return out;
    }
    /// Names of the events the host got through "LogEvent", in order.
    static std::vector<std::string> HostEvents() {
        std::vector<std::string> out;
        for (const auto& c : Host().CallsTo("LogEvent"))
            out.push_back(std::get<std::string>(c.args[0]));
        return out;
    }
};

} // namespace kmtest
