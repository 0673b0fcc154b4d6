// Fuzz target: the bytes as one sheet of the game (which one follows from the input's length), loaded
// in place of the real one among all the others, then every sheet data-checked.
#include "FuzzSupport.h"

#include "data/tables/AllTables.h"
#include "data/tables/TableCheck.h"
#include "data/tables/TableLoader.h"

namespace {
std::string g_fuzzed; // the asset name the input stands for; the others come from assets/
std::string g_text;

TableLoader& Loader() {
    static TableLoader loader([](std::string_view name) -> std::optional<std::string> {
        if (name == g_fuzzed) return g_text;
        return ReadTableAsset(name);
    });
    static const bool loaded = (kmfuzz::FreshState(), loader.LoadAll(), true);
    (void)loaded;
    return loader;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TableLoader& loader = Loader();
    size_t count = 0;
    AllTableRows::ForEach([&]<class Row>() { ++count; });
    const size_t pick = size % count;
    size_t index = 0;
    AllTableRows::ForEach([&]<class Row>() {
        if (index++ != pick) return;
        g_fuzzed = SheetAssetName<Row>();
        g_text = kmfuzz::Text(data, size);
        loader.Load<Row>();
        CheckTables(loader);
        g_fuzzed.clear(); // the real sheet back for the next input
        loader.Load<Row>();
    });
    return 0;
}
