// Preference store on SQLite: one table of key to value, the value's SQLite type telling its kind.
#include "engine/store/PrefStore.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Reset.h"
#include "engine/store/FileOps.h"
#include "engine/store/FlushMode.h"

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

// How long a write waits for a lock another process holds before it fails (and is logged).
constexpr int kBusyMs = 250;

bool BindKey(sqlite3_stmt* st, std::string_view key) {
    return sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// SQLite's own verdict that a file is not a sound database. Every other failure (busy, locked, no
// permission, I/O) says nothing about the file and leaves it alone.
bool IsDamage(int rc) {
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

// PRAGMA quick_check: SQLITE_OK when it answers "ok", SQLITE_CORRUPT when it lists problems, else the
// error that stopped it; `why` says which.
int QuickCheck(sqlite3* db, std::string& why) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            why = text ? text : "quick_check gave nothing";
            rc = text && std::string_view(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        }
    }
    if (rc != SQLITE_OK && why.empty()) why = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    return rc;
}

int Exec(sqlite3* db, const char* sql, std::string& why) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) why = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    return rc;
}

// The journal: a write-ahead log whose commits do not wait for the disk, or (full flushing, or a file
// system without the log's shared memory) the rollback journal with every commit synced. `syncPragma`
// receives the sync level to set once the table exists (see Open).
int SetJournal(sqlite3* db, bool fullFlush, const char*& syncPragma, std::string& why) {
    const char* mode = fullFlush ? "delete" : "wal";
    // Turning a new file's rollback journal into the log is a transaction of its own; without full
    // flushing it need not wait for the disk either (a first launch would wait several times).
    if (!fullFlush)
        if (int rc = Exec(db, "PRAGMA synchronous=OFF", why); rc != SQLITE_OK) return rc;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, fullFlush ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL", -1,
                                &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    bool wal = false;
    if (rc == SQLITE_ROW) {
        const char* got = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!got || std::string_view(got) != mode)
            LogWarn("prefs", Str("journal mode ", got ? got : "?", " instead of ", mode));
        wal = got && std::string_view(got) == "wal";
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) why = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) return rc;
    syncPragma = wal && !fullFlush ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
    return SQLITE_OK;
}
} // namespace

PrefStore& PrefStore::Instance() {
    auto& s = Slot();
    if (!s) s = std::make_unique<PrefStore>(DataDir() / "prefs.sqlite3");
    return *s;
}

PrefStore::PrefStore(fs::path file) : file_(std::move(file)) {
    const Opened opened = Open(file_);
    if (opened == Opened::Ok) return;
    std::error_code ec;
    if (opened == Opened::Damaged && fs::exists(file_, ec)) {
        // Keep the damaged file (and any journal that belongs to it) for whoever wants to look at it.
        std::string error;
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            fs::path side(file_.string() + suffix);
            if (fs::exists(side, ec) && !MoveAside(side, "bad", error)) LogError("prefs", error);
        }
        if (auto moved = MoveAside(file_, "bad", error)) {
            LogError("prefs", Str("moved the damaged store to ", moved->string(), "; starting a new one"));
            if (Open(file_) == Opened::Ok) return;
        } else {
            LogError("prefs", error);
        }
    }
    LogError("prefs", Str("no preference file at ", file_.string(), "; values last only for this run"));
    inMemory_ = true;
    Open(":memory:");
}

PrefStore::~PrefStore() {
    Close();
}

PrefStore::Opened PrefStore::Open(const fs::path& target) {
    Close();
    std::string why;
    int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyMs);
        rc = QuickCheck(db_, why);
    }
    const char* syncPragma = nullptr;
    if (rc == SQLITE_OK && target != ":memory:") rc = SetJournal(db_, StoreFullFlush(), syncPragma, why);
    if (rc == SQLITE_OK)
        rc =
            Exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                 why);
    // A new file's table is the log's first write, which (with the log's header and the folder) would
    // wait for the disk at every first launch: it is made before the commits' own sync level is set.
    if (rc == SQLITE_OK && syncPragma) rc = Exec(db_, syncPragma, why);
    for (int i = 0; rc == SQLITE_OK && i < kStmtCount; ++i) {
        rc = sqlite3_prepare_v2(db_, kSql[i], -1, &stmts_[i], nullptr);
        if (rc != SQLITE_OK) why = sqlite3_errmsg(db_);
    }
    if (rc == SQLITE_OK) return Opened::Ok;
    if (why.empty()) why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    LogError("prefs", Str("cannot use ", target.string(), ": ", why));
    Close();
    return IsDamage(rc) ? Opened::Damaged : Opened::Unusable;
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
