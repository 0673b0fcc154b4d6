// Local calendar arithmetic on std::chrono's civil calendar, and the one read of the system clock.
#include "data/LocalClock.h"

#include "engine/core/Log.h"
#include "engine/store/Settings.h"

#include "engine/core/Reset.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {
namespace chr = std::chrono;

// While set, this value wins over both the setting and the system clock in LocalNow().
std::optional<LocalDateTime> g_fixedNow;
// The bool exists so that the reset hook is registered during static initialization.
const bool g_reset = engine::RegisterReset([] { g_fixedNow.reset(); });

// Expects a month from 1 to 12. A day past the month's end rolls on: 30 February 2023 counts as 2
// March.
chr::sys_days DaysOf(const LocalDateTime& t) {
    return chr::sys_days(chr::year(t.year) / chr::month(static_cast<unsigned>(t.month)) /
                         chr::day(static_cast<unsigned>(t.day)));
}

// Seconds on the wall clock with no time zone applied, so two results can be subtracted but are
// not Unix times. The LL factors keep the sum in 64 bits.
long long SecondsOf(const LocalDateTime& t) {
    return t.DayNumber() * 86400 + t.hour * 3600LL + t.minute * 60LL + t.second;
}
} // namespace

// The difference from 1 January starts at 0, hence the 1 added: 5 March 2024 is 64 days later and
// gives 65.
int LocalDateTime::DayOfYear() const {
    const auto first = chr::sys_days(chr::year(year) / chr::January / 1);
    return static_cast<int>((DaysOf(*this) - first).count()) + 1;
}

long long LocalDateTime::DayNumber() const {
    return DaysOf(*this).time_since_epoch().count();
}

std::string LocalDateTime::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

// The %n stores how many characters were read and is not counted in sscanf's result, so six
// numbers give 6. Comparing that length with the text's size rejects anything trailing. Unpadded
// numbers such as 2024-3-5 7:4:9 are read too.
std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    LocalDateTime t;
    int used = 0;
    const std::string s(text);
    if (std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &used) != 6 ||
        static_cast<size_t>(used) != s.size())
        return std::nullopt;
    const chr::year_month_day date(chr::year(t.year), chr::month(static_cast<unsigned>(t.month)),
                                   chr::day(static_cast<unsigned>(t.day)));
    // ok() knows the month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not. Second
    // 60 is let through because std::tm allows it for a leap second.
    if (!date.ok() || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 ||
        t.second > 60)
        return std::nullopt;
    return t;
}

// Inverse of DayOfYear(): day 65 of 2024 is 1 January plus 64 days, 5 March. Day 366 of 2023
// becomes 1 January 2024.
LocalDateTime LocalDateTime::FromDayOfYear(int year, int dayOfYear) {
    const chr::year_month_day date(chr::sys_days(chr::year(year) / chr::January / 1) +
                                   chr::days(dayOfYear - 1));
    LocalDateTime t;
    t.year = static_cast<int>(date.year());
    t.month = static_cast<int>(static_cast<unsigned>(date.month()));
    t.day = static_cast<int>(static_cast<unsigned>(date.day()));
    return t;
}

// From 23:59 to 00:01 the next day is 1 here, while WholeDaysApart() gives 0.
long long CalendarDaysBetween(const LocalDateTime& from, const LocalDateTime& to) {
    return to.DayNumber() - from.DayNumber();
}

long long WholeDaysApart(const LocalDateTime& a, const LocalDateTime& b) {
    // Both are wall-clock times, compared as such: a change to or from summer time moves neither.
    const long long seconds = SecondsOf(b) - SecondsOf(a);
    return (seconds < 0 ? -seconds : seconds) / 86400;
}

LocalDateTime LocalNow() {
    if (g_fixedNow) return *g_fixedNow;
    // The setting "local_clock" (KM_LOCAL_CLOCK) sets the day a run lives in, for trying the daily
    // rules; the shipped default is the real clock.
    const std::string forced = engine::Settings::Instance().GetString("local_clock");
    if (!forced.empty()) {
        if (std::optional<LocalDateTime> at = LocalDateTime::Parse(forced)) return *at;
        // The setting is read again on each call that gets this far, so the flag limits a bad
        // value to one warning per run.
        static bool warned = false;
        if (!warned) engine::LogWarn("clock", "local_clock \"" + forced + "\" is not YYYY-MM-DD HH:MM:SS: the real clock runs");
        warned = true;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, unlike LocalDateTime.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void SetLocalNowForTest(std::optional<LocalDateTime> now) {
    g_fixedNow = now;
}
