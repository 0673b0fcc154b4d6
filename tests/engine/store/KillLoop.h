// Kill tests of the store: a child process writes in a loop and reports each number it has written
// through a pipe; the parent kills it with SIGKILL at a random moment and checks what the next start
// would find. Each round starts a new child over the files the last one left.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kmtest {

/// Writes one report from the child; a child that cannot report ends.
inline void Report(int fd, int value) {
    if (::write(fd, &value, sizeof value) != sizeof value) ::_exit(4);
}

/// Runs `rounds` rounds. `work(fd)` runs in the child until it is killed, reporting with Report(fd, n);
/// the kill comes a random 0 to `maxWaitUs` µs after its first report, so every round has writes in
/// flight however slow the machine is. `check(round, reports)` then runs in the parent with everything
/// the child reported, in order.
inline void KillAtRandomMoments(int rounds, int maxWaitUs, const std::function<void(int fd)>& work,
                                const std::function<void(int round, const std::vector<int>&)>& check) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> waitUs(0, maxWaitUs);
    for (int round = 0; round < rounds && !::testing::Test::HasFatalFailure(); ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            work(fds[1]);
            ::_exit(5);
        }
        ::close(fds[1]);
        std::vector<int> reports(1);
        ASSERT_EQ(::read(fds[0], &reports[0], sizeof(int)), ssize_t(sizeof(int))) << "round " << round;
        std::this_thread::sleep_for(std::chrono::microseconds(waitUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        for (int v = 0; ::read(fds[0], &v, sizeof v) == sizeof v;)
            reports.push_back(v);
        ::close(fds[0]);
        check(round, reports);
    }
}

} // namespace kmtest
