// standin-servers: runs the local stand-ins of the game's servers until interrupted.
//   standin-servers [--port N] [--replies FILE]
// Prints the base URL to point the game's *_url settings at (KM_SETTINGS_SERVER_URL=... and so on),
// then one line per request.
#include "standin-servers/StandinServers.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    int port = 0;
    std::string replies;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (a == "--replies" && i + 1 < argc) {
            replies = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--port N] [--replies FILE]\n", argv[0]);
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }
    // Block the stop signals before any server thread starts, then wait for them here.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    standin::Servers servers;
    std::string error;
    if (!replies.empty() && !servers.ConfigureFromFile(replies, error)) {
        std::fprintf(stderr, "standin-servers: %s\n", error.c_str());
        return 1;
    }
    servers.OnRequest([](const standin::Received& r) {
        std::printf("%s %s%s%s\n", r.method.c_str(), r.target.c_str(), r.body.empty() ? "" : " ",
                    r.body.c_str());
        std::fflush(stdout);
    });
    if (servers.Start(port) < 0) {
        std::fprintf(stderr, "standin-servers: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("standin-servers listening on %s\n", servers.BaseUrl().c_str());
    for (const auto& route : standin::Servers::Routes())
        std::printf("  %s\n", route.c_str());
    std::fflush(stdout);
    int sig = 0;
    sigwait(&stop, &sig);
    servers.Stop();
    return 0;
}
