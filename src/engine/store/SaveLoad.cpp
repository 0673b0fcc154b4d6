// Save files: CBOR bytes written through a synced temp file and a rename, with the previous good file
// kept as a hard-linked backup. The writing runs on the writer thread (SaveWriter.h); loads run on the
// main thread once the name's pending write is done.
#include "engine/store/SaveLoad.h"

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Paths.h"
#include "engine/core/Reset.h"
#include "engine/store/FileOps.h"
#include "engine/store/FlushMode.h"
#include "engine/store/SaveWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;
using detail::SaveOutcome;
using detail::SaveWriter;
namespace {
SaveStep g_stopAt = SaveStep::None;
const bool g_reset = RegisterReset([] {
    g_stopAt = SaveStep::None;
    SaveWriter::Get().Stop();
});

void ReportOutcomes() {
    for (const SaveOutcome& o : SaveWriter::Get().TakeOutcomes())
        detail::LogOutcome(o);
}
// Failures of the writer reach the log on the main thread, at the start of the frame after they came.
const bool g_hooks = [] {
    Loop::AddFrameHook([] {
        if (SaveWriter::Get().HasOutcomes()) ReportOutcomes();
    });
    Application::AddFlushHook([] { SaveLoad::Flush(); });
    return true;
}();

bool ValidName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    return fs::path(p.string() + std::string(suffix));
}

// Parses save bytes: the record's fields as a CBOR map, nothing before or after.
std::optional<Json> Parse(const std::vector<std::uint8_t>& bytes, std::string& error) {
    try {
        Json j = Json::from_cbor(bytes, /*strict=*/true);
        if (j.is_object()) return j;
        error = Str("not a record (", j.type_name(), ")");
    } catch (const Json::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

bool IsGoodSave(const fs::path& p) {
    std::string error;
    auto bytes = ReadFileBytes(p, error);
    return bytes && Parse(*bytes, error).has_value();
}

// Makes `bak` the same file as `main`: a hard link where the file system allows it, else a synced copy.
bool LinkBackup(const fs::path& main, const fs::path& bak, std::string& error) {
    const fs::path tmp = WithSuffix(bak, ".tmp");
    ::unlink(tmp.c_str());
    if (::link(main.c_str(), tmp.c_str()) != 0) {
        auto bytes = ReadFileBytes(main, error);
        if (!bytes || !WriteFileSynced(tmp, *bytes, error)) return false;
    }
    if (::rename(tmp.c_str(), bak.c_str()) != 0) {
        error = Str("cannot rename ", tmp.string(), ": ", std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

// Moves an unreadable save file aside with a note; false (error set) when it cannot be moved.
bool MoveDamaged(const fs::path& file, SaveOutcome& o, std::string& error) {
    auto moved = MoveAside(file, "damaged", error);
    if (moved)
        o.notes.push_back(
            {LogLevel::Error, Str(file.filename().string(), " was unreadable; moved to ", moved->string())});
    return moved.has_value();
}

SaveResult Fail(std::string_view name, std::string error) {
    LogError("save", Str("cannot save ", name, ": ", error));
    return {false, std::move(error)};
}
} // namespace

SaveOutcome detail::WriteSave(const SaveJob& job) {
    SaveOutcome o{job.name, true, "", {}};
    auto fail = [&o](std::string error) {
        o.ok = false;
        o.error = std::move(error);
        return o;
    };
    const fs::path dir = job.file.parent_path();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail(Str("cannot create ", dir.string(), ": ", ec.message()));

    const fs::path& main = job.file;
    const fs::path tmp = WithSuffix(main, ".tmp"), bak = WithSuffix(main, ".bak");
    std::string error;
    if (!WriteFileSynced(tmp, job.bytes, error)) {
        ::unlink(tmp.c_str());
        return fail(error);
    }
    if (job.stopAt == SaveStep::AfterTempWrite) return fail("stopped after the temp write");

    if (fs::exists(main, ec)) {
        if (!IsGoodSave(main)) {
            // Never let an unreadable file push the good backup out, nor the new file replace it: keep
            // both. An unreadable backup beside it would be replaced by the next save: keep it too.
            if (!MoveDamaged(main, o, error)) return fail(error);
            if (fs::exists(bak, ec) && !IsGoodSave(bak) && !MoveDamaged(bak, o, error)) return fail(error);
        } else if (!LinkBackup(main, bak, error)) {
            o.notes.push_back({LogLevel::Warn, Str("no backup of ", job.name, ": ", error)});
        }
    }
    if (job.stopAt == SaveStep::AfterBackup) return fail("stopped after the backup");

    if (::rename(tmp.c_str(), main.c_str()) != 0) {
        error = Str("cannot rename ", tmp.string(), ": ", std::strerror(errno));
        ::unlink(tmp.c_str());
        return fail(error);
    }
    if (!SyncFolder(dir, error)) o.notes.push_back({LogLevel::Warn, error});
    return o;
}

fs::path SaveLoad::Folder() {
    return DataDir() / "saves";
}

fs::path SaveLoad::PathOf(std::string_view name) {
    return Folder() / std::string(name);
}

bool SaveLoad::HasBackup(std::string_view name) {
    if (!ValidName(name)) return false;
    const fs::path main = PathOf(name);
    SaveWriter::Get().WaitFor(main);
    std::error_code ec;
    return fs::exists(WithSuffix(main, ".bak"), ec);
}

void SaveLoad::Flush() {
    SaveWriter::Get().WaitAll();
    ReportOutcomes();
}

void SaveLoad::WaitForWrites() {
    SaveWriter::Get().WaitAll();
}

void SaveLoad::StopAtForTest(SaveStep step) {
    g_stopAt = step;
}

void SaveLoad::HoldWriterForTest(bool held) {
    SaveWriter::Get().HoldForTest(held);
}

SaveResult SaveLoad::SaveJson(std::string_view name, const Json& fields) {
    if (!ValidName(name)) return Fail(name, "not a plain file name");
    detail::SaveJob job{std::string(name), PathOf(name), Json::to_cbor(fields), g_stopAt};
    SaveWriter& writer = SaveWriter::Get();
    if (!StoreFullFlush()) {
        writer.Submit(std::move(job));
        return {true, ""};
    }
    // Full flushing: written here, in order after any write already handed over.
    writer.WaitFor(job.file);
    SaveOutcome o = detail::WriteSave(job);
    detail::LogOutcome(o);
    return {o.ok, o.error};
}

SaveLoad::RawLoad SaveLoad::LoadJson(std::string_view name, bool backup) {
    RawLoad r;
    if (!ValidName(name)) {
        r.status = LoadStatus::Failed;
        r.error = Str("bad save name \"", name, "\"");
        LogError("save", r.error);
        return r;
    }
    const fs::path main = PathOf(name);
    SaveWriter::Get().WaitFor(main);
    const fs::path file = backup ? WithSuffix(main, ".bak") : main;
    std::error_code ec;
    if (!fs::exists(file, ec)) return r;

    auto bytes = ReadFileBytes(file, r.error);
    if (!bytes) {
        r.status = LoadStatus::Failed;
        LogError("save", r.error);
        return r;
    }
    if (auto fields = Parse(*bytes, r.error)) {
        r.status = LoadStatus::Loaded;
        r.fields = std::move(*fields);
        return r;
    }
    r.status = LoadStatus::Damaged;
    std::string moveError;
    if (auto moved = MoveAside(file, "damaged", moveError))
        r.movedTo = *moved;
    else
        LogError("save", moveError);
    LogError("save", Str(file.filename().string(), " is unreadable (", r.error, ")",
                         r.movedTo.empty() ? std::string() : "; moved to " + r.movedTo.filename().string()));
    return r;
}

void SaveLoad::ReportFields(const FromJsonReport& report) {
    for (const auto& name : report.unknown)
        LogInfo("save", Str("field ", name, " is not known here; ignored"));
    for (const auto& [name, why] : report.invalid)
        LogWarn("save", Str("field ", name, " kept its default: ", why));
    for (const auto& [name, note] : report.clamped)
        LogWarn("save", Str("field ", name, ": ", note));
}

} // namespace engine
