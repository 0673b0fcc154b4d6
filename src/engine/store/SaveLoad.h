// The save/load manager: one record per named file in <data folder>/saves, written whole as CBOR of the
// record's fields by name (its field table), so a record saved by an older build (fewer fields) or a
// newer one (more fields) still loads. Writes are atomic and keep the previous good copy as
// "<name>.bak"; an unreadable file is moved aside under a new name and reported, never overwritten.
// Records are serialised on the caller's (main) thread; writing, flushing and the rename happen on one
// writer thread, in order. Call from the main thread only.
#pragma once

#include "engine/core/FieldTable.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class LoadStatus {
    Loaded,  // the record is in `value`
    Missing, // no file of that name: the caller starts from a fresh record
    Damaged, // the file is not a readable record; it was moved aside (see `movedTo`)
    Failed,  // the file could not be read (permissions, I/O, a bad name); it was left where it is
};

template <class T> struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    std::optional<T> value;
    std::string error;
    std::filesystem::path movedTo;
    /// Names in the file with no field here, values that did not fit their field (kept at default), and
    /// numbers out of their field's range (read as the nearest bound).
    FromJsonReport fields;
    bool Loaded() const { return status == LoadStatus::Loaded; }
};

struct SaveResult {
    bool ok = false;
    std::string error;
    explicit operator bool() const { return ok; }
};

/// Points inside a save where a test can stop it as a crash would (nothing cleaned up after).
enum class SaveStep { None, AfterTempWrite, AfterBackup };

class SaveLoad {
public:
    /// <data folder>/saves, created on the first save.
    static std::filesystem::path Folder();
    /// The file of a save name. Names are plain file names: no '/', not "." or "..".
    static std::filesystem::path PathOf(std::string_view name);

    /// Serialises the record now and hands it to the writer thread, which writes it whole: a synced
    /// temp file, the current good file linked to "<name>.bak", then a rename over the old file, so a
    /// crash at any point leaves the old or the new record. A current file that is unreadable is moved
    /// aside instead of becoming the backup (with its backup, when that is unreadable too). A newer save
    /// of a name replaces one still waiting. Returns at once, failing only for a bad name; a write that
    /// fails is logged on the main thread at a later frame, or at Flush(). With "store_full_flush" on
    /// (FlushMode.h) the write happens here instead and its failure is returned.
    template <HasFieldTable T> static SaveResult Save(std::string_view name, const T& record) {
        return SaveJson(name, T::Fields().ToJson(record));
    }

    /// Reads the record saved under `name`, once its pending write (if any) is done. Absent fields keep
    /// the defaults of a new T; fields the file has and T lacks are ignored (both listed in `fields`).
    /// Damaged files are moved aside and reported; the backup is never touched, so the caller can turn
    /// to LoadBackup().
    template <HasFieldTable T> static LoadResult<T> Load(std::string_view name) {
        return Decode<T>(LoadJson(name, false));
    }
    /// Reads "<name>.bak", the copy before the last save. A damaged backup is moved aside and reported,
    /// so that the next save does not replace it.
    /// Turn to it when Load() says Damaged, or Missing while HasBackup() (the file was moved aside
    /// in an earlier run). Each save that finds a readable current file makes that file the backup,
    /// so restore from the backup before a second save.
    template <HasFieldTable T> static LoadResult<T> LoadBackup(std::string_view name) {
        return Decode<T>(LoadJson(name, true));
    }
    static bool HasBackup(std::string_view name);

    /// Waits until every save handed over so far is on the disk, then logs the failures not yet
    /// reported. Pause and quit run it (Application's flush hook); nothing else needs to.
    static void Flush();
    /// Waits like Flush() but leaves the failures to be logged at the next frame.
    static void WaitForWrites();

    /// The untyped forms: `fields` is a JSON object of field name to value.
    static SaveResult SaveJson(std::string_view name, const Json& fields);
    struct RawLoad {
        LoadStatus status = LoadStatus::Missing;
        Json fields;
        std::string error;
        std::filesystem::path movedTo;
    };
    static RawLoad LoadJson(std::string_view name, bool backup);

    /// Tests: the next saves stop at `step` as if the process died there. Cleared by the test reset.
    static void StopAtForTest(SaveStep step);
    /// Tests: while held, the writer thread starts no new write. Cleared by the test reset.
    static void HoldWriterForTest(bool held);

private:
    template <class T> static LoadResult<T> Decode(RawLoad raw) {
        LoadResult<T> r;
        r.status = raw.status;
        r.error = std::move(raw.error);
        r.movedTo = std::move(raw.movedTo);
        if (r.status == LoadStatus::Loaded) {
            T record{};
            // A number beyond its field's range was written by another build or by hand: the nearest
            // bound keeps the player's progress where a default would lose it.
            r.fields = T::Fields().FromJson(record, raw.fields, ReadOptions{.numbers = OutOfRange::Clamp});
            ReportFields(r.fields);
            r.value = std::move(record);
        }
        return r;
    }
    static void ReportFields(const FromJsonReport& report);
};

} // namespace engine
