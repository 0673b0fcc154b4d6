// Preference store on SQLite: one table of key to value, the value's SQLite type telling its kind.
#include "engine/store/PrefStore.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Reset.h"
#include "engine/store/FileOps.h"

#include <sqlite3.h>

#include <memory>

namespace engine {
namespace fs = std::filesystem;
namespace {
std::unique_ptr<PrefStore>& Slot() {
    static std::unique_ptr<PrefStore> s;
    return s;
}
const bool g_reset = RegisterReset([] { Slot().reset(); });

const char* const kSql[] = {
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "SELECT value FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

bool BindKey(sqlite3_stmt* st, std::string_view key) {
    return sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// Runs a statement that returns rows of one text column and checks it gives exactly "ok".
bool QuickCheckOk(sqlite3* db, std::string& why) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return false;
    }
    bool ok = false;
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        ok = text && std::string_view(text) == "ok";
        why = text ? text : "quick_check gave nothing";
    } else {
        why = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    return ok;
}
} // namespace

PrefStore& PrefStore::Instance() {
    auto& s = Slot();
    if (!s) s = std::make_unique<PrefStore>(DataDir() / "prefs.sqlite3");
    return *s;
}

PrefStore::PrefStore(fs::path file) : file_(std::move(file)) {
    if (Open(file_)) return;
    std::error_code ec;
    if (fs::exists(file_, ec)) {
        // Keep the unusable file (and any journal that belongs to it) for whoever wants to look at it.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            fs::path side(file_.string() + suffix);
            if (fs::exists(side, ec)) MoveAside(side, "bad");
        }
        if (auto moved = MoveAside(file_, "bad")) {
            LogError("prefs", Str("moved the unusable store to ", moved->string(), "; starting a new one"));
            if (Open(file_)) return;
        }
    }
    LogError("prefs", Str("no preference file at ", file_.string(), "; values last only for this run"));
    inMemory_ = true;
    Open(":memory:");
}

PrefStore::~PrefStore() {
    Close();
}

bool PrefStore::Open(const fs::path& target) {
    Close();
    std::string why;
    int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db_, 2000);
    bool ok = rc == SQLITE_OK && QuickCheckOk(db_, why);
    if (ok) {
        char* err = nullptr;
        ok = sqlite3_exec(
                 db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, &err) == SQLITE_OK;
        if (!ok) why = err ? err : "cannot create the table";
        sqlite3_free(err);
    }
    for (int i = 0; ok && i < kStmtCount; ++i) {
        ok = sqlite3_prepare_v2(db_, kSql[i], -1, &stmts_[i], nullptr) == SQLITE_OK;
        if (!ok) why = sqlite3_errmsg(db_);
    }
    if (!ok) {
        if (why.empty()) why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        LogError("prefs", Str("cannot use ", target.string(), ": ", why));
        Close();
    }
    return ok;
}

void PrefStore::Close() {
    for (auto*& st : stmts_) {
        sqlite3_finalize(st);
        st = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

sqlite3_stmt* PrefStore::Prepared(Stmt which) const {
    sqlite3_stmt* st = stmts_[which];
    if (st) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    return st;
}

bool PrefStore::Write(std::string_view what, sqlite3_stmt* st) const {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc == SQLITE_DONE) return true;
    LogError("prefs", Str("cannot ", what, ": ", sqlite3_errmsg(db_)));
    return false;
}

template <class Bind> bool PrefStore::Store(std::string_view key, Bind bind) {
    sqlite3_stmt* st = Prepared(kSet);
    if (!st || !BindKey(st, key) || bind(st) != SQLITE_OK) return false;
    return Write(Str("store ", key), st);
}

bool PrefStore::SetInt(std::string_view key, int value) {
    return Store(key, [&](sqlite3_stmt* st) { return sqlite3_bind_int64(st, 2, value); });
}

bool PrefStore::SetFloat(std::string_view key, float value) {
    return Store(key, [&](sqlite3_stmt* st) { return sqlite3_bind_double(st, 2, value); });
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
    return Store(key, [&](sqlite3_stmt* st) {
        return sqlite3_bind_text(st, 2, value.data(), int(value.size()), SQLITE_TRANSIENT);
    });
}

namespace {
// Steps a lookup and hands the value column to `read` when a row of the wanted SQLite type exists.
template <class R> bool ReadValue(sqlite3* db, sqlite3_stmt* st, std::string_view key, int type, R read) {
    if (!st || !BindKey(st, key)) return false;
    int rc = sqlite3_step(st);
    bool found = rc == SQLITE_ROW && sqlite3_column_type(st, 0) == type;
    if (found) read(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        LogError("prefs", Str("cannot read ", key, ": ", sqlite3_errmsg(db)));
    sqlite3_reset(st);
    return found;
}
} // namespace

int PrefStore::GetInt(std::string_view key, int def) const {
    int v = def;
    ReadValue(db_, Prepared(kGet), key, SQLITE_INTEGER,
              [&](sqlite3_stmt* st) { v = int(sqlite3_column_int64(st, 0)); });
    return v;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    float v = def;
    ReadValue(db_, Prepared(kGet), key, SQLITE_FLOAT,
              [&](sqlite3_stmt* st) { v = float(sqlite3_column_double(st, 0)); });
    return v;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
    std::string v(def);
    ReadValue(db_, Prepared(kGet), key, SQLITE_TEXT, [&](sqlite3_stmt* st) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        v.assign(text ? text : "", size_t(sqlite3_column_bytes(st, 0)));
    });
    return v;
}

bool PrefStore::HasKey(std::string_view key) const {
    sqlite3_stmt* st = Prepared(kGet);
    if (!st || !BindKey(st, key)) return false;
    bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_reset(st);
    return found;
}

bool PrefStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* st = Prepared(kDelete);
    return st && BindKey(st, key) && Write(Str("delete ", key), st);
}

bool PrefStore::DeleteAll() {
    sqlite3_stmt* st = Prepared(kDeleteAll);
    return st && Write("delete every key", st);
}

} // namespace engine
