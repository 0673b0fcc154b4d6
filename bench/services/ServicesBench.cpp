// One frame of the services while 200 analytics events wait in the cloud log queue and its request is
// stalled on the server: the queue pump, the start-up queue's tick, the host's callbacks and the HTTP
// poll. Goal: a median under 0.1 ms here.
#include "../WallTime.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Paths.h"
#include "engine/core/Reset.h"
#include "engine/net/HttpClient.h"
#include "engine/store/Settings.h"
#include "services/AliYunAnalytics.h"
#include "services/LogEventEnSvc.h"
#include "services/SDKManager.h"
#include "services/SocialManager.h"
#include "standin-servers/StandinServers.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

void FrameWithQueuedEvents(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("km-bench-services-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::SetDataDir(dir);
    engine::SetLogLevel(engine::LogLevel::Warn);
    standin::Servers servers;
    servers.Start();
    servers.SetReply("/logstores/log/track", standin::Reply::Delayed(600000)); // never answers
    engine::Settings::Instance().Set(engine::servers::kLogStore, servers.BaseUrl());
    DataManager::Instance().Init();
    AliYunAnalytics::Instance().Init("km_A", "e", "AN_D", "1.0.0", "GP", "1", "1", "???", "", "", "");
    LogEventEnSvc::Instance().GameStart();
    for (int i = 0; i < 200; ++i)
        SocialManager::Instance().LogEventEn("Bench_Event", std::to_string(i));
    engine::Loop::StepFrames(5); // the first request goes out and stalls

    kmbench::WallTimes times;
    for (auto _ : state)
        times.Time([] { engine::Loop::Step(1.0 / 60); });
    times.Report(state);
    state.counters["queued"] = double(SDKManager::Instance().QueueSize());
    engine::HttpClient::Instance().CancelAll();
    engine::ResetAll();
    servers.Stop();
    fs::remove_all(dir);
}
BENCHMARK(FrameWithQueuedEvents)->UseRealTime()->Iterations(2000);
} // namespace

BENCHMARK_MAIN();
