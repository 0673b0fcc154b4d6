// The key-value preference store: int, float and text values by key in one SQLite table
// (prefs.sqlite3 in the data folder), over one connection with its statements prepared once. Every
// write is its own committed transaction, and reads see it at once; keys and values only ever reach
// SQLite as bound parameters. Commits go to a write-ahead log without waiting for the disk (a crash of
// the game loses nothing; a power loss may roll back the last writes); "store_full_flush" makes each
// commit wait for the disk instead (FlushMode.h). A file that SQLite reports as damaged is moved aside
// and a new store made in its place; a file it cannot use for another reason (locked by another
// process, no permission) is left as it is. In either case, if no file can be used the store lives in
// memory for the run, so the game never stops for it. Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefStore {
public:
    /// The game's store, opened on first use from <data folder>/prefs.sqlite3.
    static PrefStore& Instance();

    /// Opens (or creates) the store in `file`, recovering as described above.
    explicit PrefStore(std::filesystem::path file);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// Writes and commits; false (and a log line) when SQLite refused the write.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    /// The stored value, or `def` when the key is absent or holds a value of another kind.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    /// True when neither the file nor a fresh file could be used and values last only for this run.
    bool InMemory() const { return inMemory_; }
    const std::filesystem::path& File() const { return file_; }

private:
    enum Stmt { kSet, kGet, kDelete, kDeleteAll, kStmtCount };
    enum class Opened { Ok, Damaged, Unusable };
    Opened Open(const std::filesystem::path& target);
    void Close();
    sqlite3_stmt* Prepared(Stmt which) const;
    bool Write(std::string_view what, sqlite3_stmt* st) const;
    template <class Bind> bool Store(std::string_view key, Bind bind);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    mutable sqlite3_stmt* stmts_[kStmtCount] = {};
    bool inMemory_ = false;
};

} // namespace engine
