// Loading and saving the player's record, the repairs an older record needs, the daily reset, the
// login-day count, the retention events and the play-time counters.
#include "data/DataManager.h"

#include "data/Data.h"
#include "data/GameAnalytics.h"
#include "data/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveLoad.h"

#include <cstdint>
#include <utility>

namespace {
constexpr std::string_view kTag = "data";
/// The first-login date and time of GetLoginDay, apart from the day-of-year integers of the daily rule.
constexpr std::string_view kFirstLoginDate = "FirstLoginDate";

using engine::LoadStatus;
using engine::SaveLoad;

/// The saved record, else its backup, else a fresh one. A damaged file has been moved aside by the
/// save/load manager; its backup (the copy before the last save) is the player's progress, so it is
/// tried before starting afresh. The same goes for a file that could not be read at all, and for a
/// missing file whose backup survived (a damaged file moved aside in an earlier run).
GameDataStruct ReadRecord() {
    const std::string_view name = DataManager::SaveName;
    auto main = SaveLoad::Load<GameDataStruct>(name);
    if (main.Loaded()) return std::move(*main.value);

    if (main.status != LoadStatus::Missing)
        engine::LogError(kTag, engine::Str("saved record unreadable: ", main.error));
    if (main.status == LoadStatus::Missing && !SaveLoad::HasBackup(name)) return GameDataStruct{};

    auto backup = SaveLoad::LoadBackup<GameDataStruct>(name);
    if (backup.Loaded()) {
        engine::LogWarn(kTag, "saved record restored from its backup");
        return std::move(*backup.value);
    }
    engine::LogError(kTag, engine::Str("no usable backup of the saved record (",
                                       backup.error.empty() ? "none" : backup.error, "); starting afresh"));
    return GameDataStruct{};
}
} // namespace

void DataManager::Init() {
    LoadData();
}

void DataManager::LoadData() {
    // 1-2. The record, logged as it came.
    GameData = ReadRecord();
    engine::LogInfo(kTag, "savedData:" + GameDataStruct::Fields().ToJson(GameData).dump(
                                             -1, ' ', false, engine::Json::error_handler_t::replace));

    // 3. Every skill building starts with one in stock. The lists, maps and the A/B group that an older
    // record lacks need no repair here: a field absent from the file loads with its fresh value, which
    // is the repaired one (six zeros, 1, 1, 0, 0, 0, 0, 900, 600, 600, empty maps, "UnInit").
    for (const auto& row : _SkillBuildings)
        GameData.ShopData.try_emplace(row->id(), 1);
    // 4. Every skin has an ownership entry, not owned unless the record says so.
    for (const auto& row : _Skins)
        GameData.SkinData.try_emplace(row->id(), 0);
    // 5. The skins in use are always owned; none chosen means the first skins (a fresh record's).
    const GameDataStruct fresh;
    for (auto [inUse, fallback] : {std::pair{&GameData.PlayerSkin, fresh.PlayerSkin},
                                   std::pair{&GameData.HunterSkin, fresh.HunterSkin}}) {
        if (*inUse == 0) *inUse = fallback;
        auto it = GameData.SkinData.find(*inUse);
        if (it == GameData.SkinData.end() && *inUse != fallback) {
            // A skin of another build's tables: wear the default one; ownership entries stay as they are.
            engine::LogWarn(kTag, engine::Str("skin ", *inUse, " is not in the tables; wearing ", fallback));
            *inUse = fallback;
            it = GameData.SkinData.find(*inUse);
        }
        if (it != GameData.SkinData.end() && it->second == 0) it->second = 1;
    }
    // 7. Ads removed on an earlier install stay removed.
    if (engine::PrefStore::Instance().GetInt("NoAds", 0) == 1) GameData.NoAds = 1;
    // 8. Cloud data, which the desktop front does not have.
    if (GameData.CloudData == 0) GameAnalytics::Current().LoadCloudData();

    // 10.
    MatchDayData();
    engine::LogInfo(kTag, "LoadData Over");
}

void DataManager::SaveData() {
    SaveLoad::Save(SaveName, GameData);
}

void DataManager::MatchDayData() {
    engine::PrefStore& prefs = engine::PrefStore::Instance();
    const LocalDateTime today = LocalNow();
    const int dayOfYear = today.DayOfYear();

    // 1. Once per calendar day: the same day of another year is another day.
    const int lastDay = prefs.GetInt("LastDayOfYear", -1);
    const int lastYear = prefs.GetInt("LastYear", -1);
    if (lastDay == dayOfYear && lastYear == today.year) return;

    // 2.
    GameData.DailyPackAD = 0;
    if (lastDay == -1 || lastYear == -1) {
        // 3. The first launch ever.
        GameAnalytics::Current().LogEventEn("Game_StartOnly", "");
        prefs.SetInt("FirstLoginDay", dayOfYear);
        prefs.SetInt("FirstLoginYear", today.year);
        GameData.isNewPlayer = true;
    } else {
        // 4. Days since the first login, counted on the calendar (leap years included).
        int firstDay = prefs.GetInt("FirstLoginDay", -1);
        int firstYear = prefs.GetInt("FirstLoginYear", -1);
        if (firstDay == -1) prefs.SetInt("FirstLoginDay", firstDay = dayOfYear);
        if (firstYear == -1) prefs.SetInt("FirstLoginYear", firstYear = today.year);
        daysFarFromFirstLogin =
            static_cast<int>(CalendarDaysBetween(LocalDateTime::FromDayOfYear(firstYear, firstDay), today));
    }

    // 5. The daily values.
    GameDataStruct& r = GameData;
    r.HasCheck = 0;
    r.DailySpecials = 0;
    r.VideoCount = 0;
    r.LuckyWheelFreeTimes = Data::LuckyWheelFreeTimes;
    r.LuckyWheelVideoTimes = Data::LuckyWheelVideoTimes;
    r.BuyDiamondCount = 0;
    r.DayGameTime = 0;
    if (r.DayGameTimeCount < 0) r.DayGameTimeCount = 1;
    r.VoteCount = 0;
    r.TicketBuy = std::vector<int>(6, 0);
    r.FreeCoinCount = 0;
    r.TrySkinPaymentShow2 = 0;
    r.TrySkinPaymentShow1 = 0;
    r.RemoveAdsDayCount = 0;
    r.GiftPackDayCount = 0;
    r.DailySpecialsDayCount = 0;
    r.SkinBuyDayCount = 0;
    r.TrySkinFreeList.clear();
    r.MainMenuDayFirstShow = 0;
    SetInterAdCount(InterAdCount() + 1);

    // 6.
    prefs.SetInt("LastDayOfYear", dayOfYear);
    prefs.SetInt("LastYear", today.year);
}

int DataManager::GetLoginDay() {
    engine::PrefStore& prefs = engine::PrefStore::Instance();
    const LocalDateTime now = LocalNow();
    const std::string stored = prefs.GetString(kFirstLoginDate);
    if (stored.empty()) {
        engine::LogInfo(kTag, now.ToString());
        prefs.SetString(kFirstLoginDate, now.ToString());
        return 1;
    }
    const auto first = LocalDateTime::Parse(stored);
    if (!first) {
        // Keep the stored text: it is the only record of the first login.
        engine::LogError(kTag,
                         engine::Str("first-login date \"", stored, "\" cannot be read; counting day 1"));
        return 1;
    }
    return static_cast<int>(WholeDaysApart(*first, now)) + 1;
}

void DataManager::DoRententionPoints() {
    const int d = daysFarFromFirstLogin;
    // 1.
    if (d >= 30) {
        GameData.isNewPlayer = false;
        return;
    }
    // 2. The last retention day that has come due.
    const std::vector<int>& days = RemoteConfig.Ads_Retention;
    int due = -1;
    for (int i = static_cast<int>(days.size()) - 1; i >= 0 && due < 0; --i)
        if (std::int64_t{days[static_cast<size_t>(i)]} - 1 <= d) due = i; // a reply may hold INT_MIN
    if (due < 0) return;
    std::vector<int>& sent = GameData.RetentionLoged;
    if (sent.size() <= static_cast<size_t>(due)) {
        engine::LogError(kTag, engine::Str("RetentionLoged has ", sent.size(), " entries for ", days.size(),
                                           " retention days; start-up sizes it first"));
        return;
    }
    // 3. Every due event not yet sent, in list order.
    for (size_t j = 0; j <= static_cast<size_t>(due); ++j) {
        if (sent[j] == 1) continue;
        GameAnalytics::Current().LogEventWithRateAndMulti(engine::Str("Ads_D", days[j], "Retention"), "");
        sent[j] = 1;
    }
}

void DataManager::SetDayGameTime(float v) {
    GameData.DayGameTime = v;
    if (static_cast<float>(GameData.DayGameTimeCount) < v)
        GameData.DayGameTimeCount = static_cast<int>(v) + 1;
}

void DataManager::SetFullPlayTime(float v) {
    GameData.fullPlayTime = v;
    for (int minutes : RemoteConfig.Ads_GameTime) {
        if (static_cast<float>(minutes) == v) {
            GameAnalytics::Current().LogEventWithRateAndMulti(engine::Str("Ads_GameTime", minutes, "min"),
                                                              "");
            break;
        }
    }
}
