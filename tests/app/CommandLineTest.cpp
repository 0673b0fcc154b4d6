// The game binary run as a player would run it: --help, refused values and scripts, a data folder that
// cannot be used, output into a closed pipe, and every orderly end telling the game it quits.
#include "engine/store/PrefStore.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

// A normal exit fills code and leaves signal 0; a death by signal fills signal and leaves code at
// -1. Expecting code 0 therefore also catches a crash. The two texts stay empty for a run with a
// closed output.
struct Outcome {
    int code = -1;   // exit status, or -1 when a signal ended it
    int signal = 0;  // the signal that ended it
    std::string out; // standard output
    std::string err; // standard error
};

// Binary mode keeps the bytes as they were written. A file that cannot be opened reads as an empty
// string rather than an error, so a caller that needs the file to exist has to check that
// separately.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Runs the game with `args` and extra environment `env` ("NAME=value"). With `closedOutput` both
/// outputs go into a pipe whose reading end is already closed.
Outcome RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                bool closedOutput = false) {
    // Each run truncates and reuses these two files, which is why the Outcome carries copies of
    // the texts instead of their paths.
    const fs::path out = kmtest::TestDir() / "stdout.txt", err = kmtest::TestDir() / "stderr.txt";
    int pipeFds[2] = {-1, -1};
    // Without a pipe nothing is started, and the default outcome with code -1 fails a test that
    // expects status 0.
    if (closedOutput && ::pipe(pipeFds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        // putenv stores the pointer itself, not a copy. The strings live in the child's copy of
        // `env`, which lasts until execv, and the test process keeps its own environment
        // unchanged.
        for (const std::string& e : env)
            ::putenv(const_cast<char*>(e.c_str()));
        // A pipe counts as broken only when no process holds its reading end, so the child has to
        // close the copy it inherited through fork as well as the parent closing its own.
        if (closedOutput) {
            ::close(pipeFds[0]);
            ::dup2(pipeFds[1], 1);
            ::dup2(pipeFds[1], 2);
        } else {
            ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
            ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        }
        // execv wants a null-terminated array of char pointers whose first entry is by custom the
        // program's own path. The pointers refer to `args`, so that vector must not change once
        // they are taken.
        std::vector<char*> argv{const_cast<char*>(KM_GAME_BINARY)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv returns only when it fails. _exit then ends the child without running the test
        // program's exit handlers or flushing its inherited buffers, and a code of 127 in a
        // failure message points to a binary that could not be started.
        argv.push_back(nullptr);
        ::execv(KM_GAME_BINARY, argv.data());
        ::_exit(127);
    }
    // If the parent kept the reading end, the game's writes would go into the pipe's buffer
    // instead of failing, and the closed output would not be tested.
    if (closedOutput) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
    }
    // Waiting for the end also guarantees that both files are complete before they are read. There
    // is no time limit here, so the arguments must make the game end on its own.
    int status = 0;
    ::waitpid(pid, &status, 0);
    Outcome o;
    if (WIFEXITED(status)) o.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
    // With a closed output the files were not written by this run and could still hold the text of
    // an earlier one.
    if (!closedOutput) {
        o.out = ReadAll(out);
        o.err = ReadAll(err);
    }
    return o;
}

// The path only; nothing is created here. Runs within one test that pass it share their
// preferences and saves.
std::string DataDir() {
    return (kmtest::TestDir() / "data").string();
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
} // namespace

// Joins a hand-kept list with the names found in the sources, so a variable newly read through
// getenv fails here until the help text mentions it.
TEST(CommandLine, HelpPrintsEveryOptionAndEveryVariableTheGameReads) {
    // Every getenv in the game's sources, and the settings' variables of the servers and the network.
    std::set<std::string> names = {"--headless",
                                   "--frames",
                                   "--seconds",
                                   "--seed",
                                   "--data-dir",
                                   "--scene",
                                   "--script",
                                   "--screenshot",
                                   "--window",
                                   "--realtime",
                                   "--help",
                                   "-h",
                                   "KM_SETTINGS_SERVER_URL",
                                   "KM_COUNT_SERVER_URL",
                                   "KM_LOG_STORE_URL",
                                   "KM_REWARD_SERVER_URL",
                                   "KM_NETWORK_REACHABILITY",
                                   "KM_STORE_FULL_FLUSH"};
    // Finds only names written as a literal inside the call: getenv("KM_AUDIO") yields KM_AUDIO
    // through group 1. Names read in another way belong in the list above. The `re` delimiter is
    // needed because the pattern itself contains a parenthesis followed by a quote, which would
    // end a plain raw string.
    const std::regex getenv(R"re(getenv\("([A-Za-z_0-9]+)"\))re");
    // The path is relative, so the test has to run from the folder that holds src.
    for (const auto& e : fs::recursive_directory_iterator("src")) {
        if (!e.is_regular_file()) continue;
        // The regex iterators point into this string, so it must be a named variable that outlives
        // the loop.
        const std::string text = ReadAll(e.path());
        for (std::sregex_iterator m(text.begin(), text.end(), getenv), end; m != end; ++m)
            names.insert((*m)[1]);
    }
    // KM_AUDIO is deliberately absent from the list above: finding it proves that the scan worked,
    // since otherwise the loop below would pass on the hand-kept names alone.
    ASSERT_TRUE(names.count("KM_AUDIO")) << "the sources were not found";
    for (const char* flag : {"--help", "-h"}) {
        Outcome o = RunGame({flag});
        EXPECT_EQ(o.code, 0) << flag;
        EXPECT_TRUE(o.err.empty()) << o.err;
        for (const std::string& name : names)
            EXPECT_TRUE(Has(o.out, name)) << flag << " does not mention " << name;
    }
}

TEST(CommandLine, BadValuesAreRefusedWithTheUsageAndStatus2) {
    // inf and nan are included because the standard number conversions accept them, 0x10 is a
    // window of width 0 and height 10, and --data-dir comes last without its value.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},        {"--seconds", "inf"}, {"--seconds", "nan"}, {"--seconds", "-1"},
        {"--frames", "-1"}, {"--frames", "ten"},  {"--window", "0x10"}, {"--data-dir"},
    };
    for (const auto& args : cases) {
        Outcome o = RunGame(args);
        EXPECT_EQ(o.code, 2) << args[0] << " " << args.back();
        EXPECT_TRUE(Has(o.err, "usage:")) << o.err;
    }
}

// Status 2 marks a script that is refused, as opposed to status 1 for one that runs and has
// failing checks.
TEST(CommandLine, ScriptsWithBadNumbersOrThatAreFoldersAreRefusedWithTheLine) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"wait abc\n", "line 1: wait takes a whole number of frames"},
        {"# first\nwait -5\n", "line 2: wait takes a whole number of frames"},
        {"wait 1e20\n", "line 1: wait takes"},
        {"wait 0\n", "line 1: wait takes"},
        {"waitsec nan\n", "line 1: waitsec takes a number of seconds"},
        {"waitsec -1\n", "line 1: waitsec takes"},
        {"waitsec inf\n", "line 1: waitsec takes"},
        {"tapat 10 x\n", "line 1: tapat takes a finite number"},
        {"joystick 1 0 lots\n", "line 1: joystick takes a whole number of frames"},
        {"wait 2\nkey Space 1.5\n", "line 2: key takes a whole number of frames"},
        {"window 1280 0\n", "line 1: window takes a whole number"},
        {"expect active\n", "line 1: expect active needs an argument"},
        {"expect layout Canvas\n", "line 1: expect layout takes no more arguments"},
    };
    const fs::path script = kmtest::TestDir() / "bad.script";
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the script is on the disk
        // before the game opens it; reopening truncates the previous case.
        std::ofstream(script) << c.text;
        Outcome o = RunGame({"--headless", "--data-dir", DataDir(), "--script", script.string()});
        EXPECT_EQ(o.code, 2) << c.text;
        EXPECT_TRUE(Has(o.err, c.why)) << c.text << o.err;
    }
    // On Linux a folder can be opened like a file and only reading it fails, so it needs a message
    // of its own.
    Outcome folder = RunGame({"--headless", "--data-dir", DataDir(), "--script", kmtest::TestDir().string()});
    EXPECT_EQ(folder.code, 2);
    EXPECT_TRUE(Has(folder.err, "is a folder")) << folder.err;
}

TEST(CommandLine, RecordChecksAndWaitsForALogLineFailOnTheirOwnLinesOnly) {
    const fs::path script = kmtest::TestDir() / "checks.script";
    std::ofstream(script) << "expect record Coin 0\n"
                             "expect record NoSuchField 1\n"
                             "expect record Coin 7\n"
                             "until \"never written\" 0.5\n"
                             "tapif Nowhere/At/All\n"
                             "until \"MatchStart\" 1\n"
                             "quit\n";
    Outcome o =
        RunGame({"--headless", "--scene", "StageOMap", "--data-dir", DataDir(), "--script", script.string()});
    EXPECT_EQ(o.code, 1);
    for (const char* line :
         {"line 2: the record has no field NoSuchField", "line 3: the record holds 0 in Coin, not 7",
          "line 4: no log line contains \"never written\" within 0.5 s", "3 check(s) failed"})
        EXPECT_TRUE(Has(o.err, line)) << line << "\n" << o.err;
    for (const char* line : {"line 1:", "line 5:", "line 6:"})
        EXPECT_FALSE(Has(o.err, line)) << line;
}

TEST(CommandLine, ASceneRunSpeaksTheSavedLanguageAndAHeadlessScriptDrawsItsOwnScreenshot) {
    fs::create_directories(DataDir());
    // The temporary store is gone by the end of this statement, before the game opens the same
    // preferences file.
    engine::PrefStore(fs::path(DataDir()) / "prefs.sqlite3").SetString("CustomLanguage", "de");
    const fs::path script = kmtest::TestDir() / "shot.script", shot = kmtest::TestDir() / "menu.png";
    std::ofstream(script) << "wait 5\n"
                             "expect text Canvas/MainUI/MenuUI/Cards/MMode/EnterButton/Text \"Spielen\"\n"
                             "screenshot " << shot.string() << "\n"
                             "quit\n";
    Outcome o = RunGame({"--headless", "--scene", "Menu", "--data-dir", DataDir(), "--script", script.string()});
    EXPECT_EQ(o.code, 0) << o.err;
#ifdef KM_HAVE_SDL
    // file_size throws on a missing file, so a missing picture counts as 0 bytes and fails as an
    // ordinary check.
    EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 0u) << "no --screenshot given, the script's own";
#endif
}

TEST(CommandLine, ADataFolderThatCannotBeWrittenStopsTheGameWithOneLine) {
    const fs::path file = kmtest::TestDir() / "a-file";
    std::ofstream(file) << "not a folder";
    // A regular file, a device, a path below a regular file, and an existing folder in which no
    // file can be created.
    std::vector<std::string> folders = {file.string(), "/dev/null", (file / "below").string(), "/proc/self"};
    for (const std::string& dir : folders) {
        Outcome o = RunGame({"--headless", "--frames", "5", "--data-dir", dir});
        EXPECT_EQ(o.code, 1) << dir;
        // Exactly one newline means that neither the usage nor further messages follow the error.
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
        EXPECT_TRUE(Has(o.err, dir)) << o.err;
    }
    EXPECT_EQ(ReadAll(file), "not a folder");
}

TEST(CommandLine, AClosedPipeOnTheOutputNeitherKillsTheGameNorStopsItsSave) {
    Outcome o =
        RunGame({"--headless", "--frames", "120", "--data-dir", DataDir()}, {}, /*closedOutput=*/true);
    // A write to a closed pipe raises SIGPIPE, which ends a process by default. With both outputs
    // gone, only the wait status and the save file can show how the run went.
    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(o.code, 0);
    EXPECT_TRUE(fs::exists(fs::path(DataDir()) / "saves" / "kestrelmoor_saved_data"));
}

TEST(CommandLine, EveryOrderlyEndTellsTheGameItQuits) {
    const fs::path quits = kmtest::TestDir() / "quits.script", ends = kmtest::TestDir() / "ends.script";
    // One script ends through quit with lines still to come, the other simply runs out of lines.
    std::ofstream(quits) << "wait 60\nquit\nwait 600\n";
    std::ofstream(ends) << "wait 60\n";
    const std::string shot = (kmtest::TestDir() / "shot.png").string();
    const std::vector<std::vector<std::string>> ways = {
        {"--frames", "60"},
        {"--seconds", "1"},
        {"--script", quits.string()},
        {"--script", ends.string()},
#ifdef KM_HAVE_SDL
        {"--frames", "60", "--screenshot", shot},
#endif
    };
    for (std::vector<std::string> args : ways) {
        // Three arguments go in front, so args[3] is the option that names the way of ending in
        // the failure messages.
        args.insert(args.begin(), {"--headless", "--data-dir", DataDir()});
        Outcome o = RunGame(args);
        EXPECT_EQ(o.code, 0) << args[3] << o.err;
        EXPECT_TRUE(Has(o.err, "quitting: the record is saved")) << args[3];
    }
}

TEST(CommandLine, StartUpProblemsSayWhatWentWrong) {
#ifdef KM_HAVE_SDL
    Outcome big = RunGame({"--headless", "--data-dir", DataDir(), "--window", "100000x100000", "--screenshot",
                           (kmtest::TestDir() / "big.png").string()});
    // The size is well formed, so it passes the command line and fails only when the picture is
    // made: status 1, not 2. The message has to blame the size and not a missing backend.
    EXPECT_EQ(big.code, 1);
    EXPECT_TRUE(Has(big.err, "cannot make the 100000x100000 picture")) << big.err;
    EXPECT_FALSE(Has(big.err, "need the SDL backend")) << big.err;
#endif

    // An unknown audio value is reported but not fatal; the run goes on and still ends with 0.
    Outcome audio = RunGame({"--headless", "--frames", "30", "--data-dir", DataDir()}, {"KM_AUDIO=loud"});
    EXPECT_EQ(audio.code, 0);
    EXPECT_TRUE(Has(audio.err, "KM_AUDIO=loud is not known")) << audio.err;
    EXPECT_TRUE(Has(audio.err, "null backend")) << audio.err; // headless default
}
