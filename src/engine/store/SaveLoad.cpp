// Save files: CBOR bytes written through a synced temp file and a rename, with the previous good file
// kept as a hard-linked backup.
#include "engine/store/SaveLoad.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Reset.h"
#include "engine/store/FileOps.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;
namespace {
SaveStep g_stopAt = SaveStep::None;
const bool g_reset = RegisterReset([] { g_stopAt = SaveStep::None; });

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

SaveResult Fail(std::string_view name, std::string error) {
    LogError("save", Str("cannot save ", name, ": ", error));
    return {false, std::move(error)};
}
} // namespace

fs::path SaveLoad::Folder() {
    return DataDir() / "saves";
}

fs::path SaveLoad::PathOf(std::string_view name) {
    return Folder() / std::string(name);
}

bool SaveLoad::HasBackup(std::string_view name) {
    std::error_code ec;
    return ValidName(name) && fs::exists(WithSuffix(PathOf(name), ".bak"), ec);
}

void SaveLoad::StopAtForTest(SaveStep step) {
    g_stopAt = step;
}

SaveResult SaveLoad::SaveJson(std::string_view name, const Json& fields) {
    if (!ValidName(name)) return Fail(name, "not a plain file name");
    const fs::path dir = Folder();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return Fail(name, Str("cannot create ", dir.string(), ": ", ec.message()));

    const fs::path main = PathOf(name), tmp = WithSuffix(main, ".tmp"), bak = WithSuffix(main, ".bak");
    const std::vector<std::uint8_t> bytes = Json::to_cbor(fields);
    std::string error;
    if (!WriteFileSynced(tmp, bytes, error)) {
        ::unlink(tmp.c_str());
        return Fail(name, error);
    }
    if (g_stopAt == SaveStep::AfterTempWrite) return {false, "stopped after the temp write"};

    if (fs::exists(main, ec)) {
        if (!IsGoodSave(main)) {
            // Never let an unreadable file push the good backup out: keep both.
            if (auto moved = MoveAside(main, "damaged"))
                LogError("save", Str(name, " was unreadable; moved to ", moved->string()));
        } else if (!LinkBackup(main, bak, error)) {
            LogWarn("save", Str("no backup of ", name, ": ", error));
        }
    }
    if (g_stopAt == SaveStep::AfterBackup) return {false, "stopped after the backup"};

    if (::rename(tmp.c_str(), main.c_str()) != 0) {
        error = Str("cannot rename ", tmp.string(), ": ", std::strerror(errno));
        ::unlink(tmp.c_str());
        return Fail(name, error);
    }
    if (!SyncFolder(dir, error)) LogWarn("save", error);
    return {true, ""};
}

SaveLoad::RawLoad SaveLoad::LoadJson(std::string_view name, bool backup) {
    RawLoad r;
    if (!ValidName(name)) {
        r.status = LoadStatus::Failed;
        r.error = Str("bad save name \"", name, "\"");
        LogError("save", r.error);
        return r;
    }
    const fs::path file = backup ? WithSuffix(PathOf(name), ".bak") : PathOf(name);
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
    if (!backup) {
        if (auto moved = MoveAside(file, "damaged")) r.movedTo = *moved;
    }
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
