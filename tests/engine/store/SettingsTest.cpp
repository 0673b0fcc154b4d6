// Settings: the layering of overrides, environment and settings.json, and typed reads with defaults.
#include "engine/store/Settings.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {
using engine::Settings;

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// on disk before the next read. Nothing here tells Settings to reload, so the tests call this
// before their first read.
void WriteSettings(const std::string& text) {
    std::ofstream(Settings::File()) << text;
}

// Sets an environment variable for one test.
struct ScopedEnv {
    std::string name;
    // Reads the member, since n has been moved from by then. The last argument of setenv makes it
    // overwrite a value that is already there.
    ScopedEnv(std::string n, const char* value) : name(std::move(n)) { ::setenv(name.c_str(), value, 1); }
    // Removes the variable rather than putting an earlier value back.
    ~ScopedEnv() { ::unsetenv(name.c_str()); }
};

TEST(Settings, OverrideBeatsEnvironmentWhichBeatsTheFile) {
    WriteSettings(R"({"count_server_url": "http://from-file", "language": "de"})");
    Settings& s = Settings::Instance();
    EXPECT_EQ(s.GetString("count_server_url"), "http://from-file");
    {
        // Lives only to the end of this block, so the reads after it must find the file's value
        // again without a reload.
        ScopedEnv env("KM_COUNT_SERVER_URL", "http://from-env");
        EXPECT_EQ(s.GetString("count_server_url"), "http://from-env");
        s.Set("count_server_url", "http://override");
        EXPECT_EQ(s.GetString("count_server_url"), "http://override");
        // Dropping the override uncovers the next layer down, which is still the environment here
        // and not yet the file.
        s.Unset("count_server_url");
        EXPECT_EQ(s.GetString("count_server_url"), "http://from-env");
    }
    EXPECT_EQ(s.GetString("count_server_url"), "http://from-file");
    EXPECT_EQ(s.GetString("language"), "de");
    EXPECT_EQ(s.GetString("absent_key", "fallback"), "fallback");
    EXPECT_FALSE(s.Has("absent_key"));
}

// Writes no settings file, so each read has to hand back the default it was given; GetString
// without one gives an empty string.
TEST(Settings, NoFileMeansEveryDefault) {
    Settings& s = Settings::Instance();
    EXPECT_EQ(s.GetString("settings_server_url"), "");
    EXPECT_EQ(s.GetInt("ad_delay_ms", 250), 250);
    EXPECT_FLOAT_EQ(s.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_TRUE(s.GetBool("music", true));
}

TEST(Settings, TypedReadsTakeOnlyValuesOfTheirType) {
    // The last four values are each refused by a read below: a number in quotes, a number for a
    // bool, 3000000000 above the int limit of 2147483647, and 1e300 above the largest float, about
    // 3.4e38.
    WriteSettings(R"({"i": 7, "f": 2.5, "b": true, "s": "text", "wrong_int": "7", "wrong_bool": 1,
                      "big_int": 3000000000, "big_float": 1e300})");
    Settings& s = Settings::Instance();
    kmtest::LogCapture log;
    EXPECT_EQ(s.GetInt("i", -1), 7);
    EXPECT_FLOAT_EQ(s.GetFloat("f", -1), 2.5f);
    EXPECT_FLOAT_EQ(s.GetFloat("i", -1), 7.f); // an integer is a fine float
    EXPECT_TRUE(s.GetBool("b", false));
    EXPECT_EQ(s.GetString("s"), "text");
    EXPECT_EQ(s.GetInt("wrong_int", -1), -1);
    // In JSON a 1 is no bool, although the environment text "1" reads as true in the next test.
    EXPECT_FALSE(s.GetBool("wrong_bool", false));
    // 2.5 is refused as an int, not cut down to 2.
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetInt("big_int", -1), -1); // beyond an int: refused, never wrapped
    EXPECT_FLOAT_EQ(s.GetFloat("big_float", -1), -1);
    // A refused value is not silent: the log line names its key.
    EXPECT_TRUE(log.Has("settings", "wrong_int"));
}

TEST(Settings, EnvironmentTextParsesPerType) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // -1 / -1 / false are the defaults passed below: text that does not parse as a whole falls back.
    const Case cases[] = {
        {"12", 12, 12.f, false},  {"-3", -3, -3.f, false}, {"0.25", -1, 0.25f, false},
        {"true", -1, -1.f, true}, {"on", -1, -1.f, true},  {"1", 1, 1.f, true},
        {"12x", -1, -1.f, false}, {"", -1, -1.f, false},
    };
    Settings& s = Settings::Instance();
    kmtest::LogCapture quiet;
    for (const Case& c : cases) {
        // The key probe is looked up as KM_PROBE. The variable is set afresh for each case and
        // removed at the end of the pass.
        ScopedEnv env("KM_PROBE", c.text);
        EXPECT_EQ(s.GetInt("probe", -1), c.asInt) << c.text;
        EXPECT_FLOAT_EQ(s.GetFloat("probe", -1), c.asFloat) << c.text;
        EXPECT_EQ(s.GetBool("probe", false), c.asBool) << c.text;
        // Any text is a valid string, even the empty one: a variable that is set but empty gives
        // "" here and not the default "d".
        EXPECT_EQ(s.GetString("probe", "d"), c.text);
    }
}

TEST(Settings, AFileThatCannotBeUsedIsReportedWithItsCauseAndLeftAlone) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* why;
    };
    // The files that hold text name "fr" as the language, so a read that still gives "en" proves
    // that nothing was taken from them.
    std::vector<Case> cases = {
        {"broken JSON", [](const auto& p) { std::ofstream(p) << "{ \"language\": \"fr\", "; },
         "is not a JSON object"},
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, "is a folder"},
        {"over 1 MB",
         [](const auto& p) {
             // Well-formed JSON with 1,100,000 characters of padding, so its size is the only
             // reason to refuse it.
             std::ofstream(p) << "{\"language\": \"fr\", \"pad\": \"" << std::string(1100000, 'x') << "\"}";
         },
         "larger than 1 MB"},
    };
    if (::geteuid() != 0) // root reads whatever the permissions say
        cases.push_back({"unreadable",
                         [](const auto& p) {
                             // The file has to be written and closed before its permissions go,
                             // because it could not be opened for writing afterwards.
                             std::ofstream(p) << "{\"language\": \"fr\"}";
                             std::filesystem::permissions(p, std::filesystem::perms::none);
                         },
                         "Permission denied"});
    for (const Case& c : cases) {
        const std::filesystem::path file = Settings::File();
        // Clears what the previous case left, be it a file or a folder, since a file cannot be
        // written where a folder stands.
        std::filesystem::remove_all(file);
        c.make(file);
        // Stays 0 for the folder, which has no file size to compare. The size of the unreadable
        // file can still be asked for, as that needs no right to read it.
        const auto before = std::filesystem::is_regular_file(file) ? std::filesystem::file_size(file) : 0;
        kmtest::LogCapture log;
        Settings& s = Settings::Instance();
        // Settings is one shared instance that may already have read an earlier file, so each case
        // must make it read again.
        s.Reload();
        EXPECT_EQ(s.GetString("language", "en"), "en") << c.name;
        EXPECT_TRUE(log.Has("settings", c.why)) << c.name;
        EXPECT_TRUE(log.Has("settings", "using the defaults")) << c.name;
        if (before) {
            EXPECT_EQ(std::filesystem::file_size(file), before) << c.name;
        }
        // Gives the owner back the access that the unreadable case took away.
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
}

TEST(Settings, EnvironmentNames) {
    // The name is the key in capitals behind KM_. Dots and dashes become underscores too, so keys
    // that differ only in those share one variable.
    EXPECT_EQ(Settings::EnvName("settings_server_url"), "KM_SETTINGS_SERVER_URL");
    EXPECT_EQ(Settings::EnvName("font.cjk-path"), "KM_FONT_CJK_PATH");
}

} // namespace
