// The key-value preference store: int, float and text values by key in one SQLite table
// (prefs.sqlite3 in the data folder). Every write is its own committed transaction; keys and values
// only ever reach SQLite as bound parameters. A file that SQLite cannot open or that fails its check
// is moved aside and a new store made in its place; if even that fails the store lives in memory for
// the run, so the game never stops for it. Main thread only.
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
    bool Open(const std::filesystem::path& target);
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
