// Shared set-up of the fuzz targets.
#include "FuzzSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Reset.h"

#include <fstream>
#include <unistd.h>

namespace kmfuzz {
namespace fs = std::filesystem;

namespace {
/// The process's folder, made at first use and removed at exit.
struct WorkFolder {
    fs::path dir = fs::temp_directory_path() / ("km-fuzz-" + std::to_string(::getpid()));
    WorkFolder() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Log lines of damaged input are expected by the thousand; a sanitizer report is what counts.
        engine::SetLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    }
    ~WorkFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};
} // namespace

fs::path WorkDir() {
    static const WorkFolder folder;
    return folder.dir;
}

fs::path SourceAssets() {
    return fs::path(KM_SOURCE_DIR) / "assets";
}

void FreshState() {
    engine::SetDataDir(WorkDir() / "data");
    engine::ResetAll();
    engine::SetAssetsDir(SourceAssets());
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace kmfuzz
