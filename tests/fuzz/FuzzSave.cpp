// Fuzz target: the bytes as the saved record, through the whole load with its repairs and daily reset;
// then the record must save and load back field for field.
#include "FuzzSupport.h"

#include "data/DataManager.h"
#include "engine/store/SaveLoad.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One data manager for the run: its tables load once; each input gets an empty saves folder.
    static DataManager& dm = []() -> DataManager& {
        kmfuzz::FreshState();
        return DataManager::Instance();
    }();
    std::filesystem::remove_all(engine::SaveLoad::Folder());
    kmfuzz::WriteFile(engine::SaveLoad::PathOf(DataManager::SaveName), kmfuzz::Text(data, size));
    dm.LoadData();
    dm.SaveData();
    const auto back = engine::SaveLoad::Load<GameDataStruct>(DataManager::SaveName);
    if (!back.Loaded() ||
        GameDataStruct::Fields().ToJson(*back.value) != GameDataStruct::Fields().ToJson(dm.GameData))
        std::abort(); // what was loaded must save as it is
    return 0;
}
