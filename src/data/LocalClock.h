// The player's local calendar date and time, read in one place so the daily rules (the reset at the
// first launch of a day, login-day counts) can be driven by tests with any date.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// A local date and time as the calendar shows it (month 1 to 12, day 1 to 31).
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    /// 1 on 1 January, up to 366 on 31 December of a leap year.
    int DayOfYear() const;
    /// Days since 1 January 1970 of this date (the time of day is not counted).
    long long DayNumber() const;
    /// "2024-03-05 17:04:09": the text form kept in the preference store.
    std::string ToString() const;
    /// Reads ToString()'s form back; nullopt for any other text or an impossible date.
    static std::optional<LocalDateTime> Parse(std::string_view text);
    /// The date of day `dayOfYear` (1-based) of `year`, at midnight; days past the year's end roll on.
    static LocalDateTime FromDayOfYear(int year, int dayOfYear);

    bool operator==(const LocalDateTime&) const = default;
};

/// Calendar days from `from` to `to` (negative when `to` is earlier); times of day do not count.
long long CalendarDaysBetween(const LocalDateTime& from, const LocalDateTime& to);
/// Whole 24-hour periods between two local times, ignoring which comes first.
long long WholeDaysApart(const LocalDateTime& a, const LocalDateTime& b);

/// Now, on the machine's local clock, unless a test has fixed it.
LocalDateTime LocalNow();
/// Tests: fixes what LocalNow() returns (nullopt: the real clock again). Cleared by the test reset.
void SetLocalNowForTest(std::optional<LocalDateTime> now);
