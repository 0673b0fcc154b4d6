// Round-trip check for saved record types: saves a record, loads it back and names every field that
// came back different. Tests of each saved type use it so that a field the codec drops is caught.
#pragma once

#include "engine/store/SaveLoad.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The names of fields whose loaded value differs from `record`'s (empty when all match), or one
/// entry describing why the save or the load failed.
template <HasFieldTable T>
std::vector<std::string> SaveRoundTripDiff(const T& record, std::string_view name = "roundtrip") {
    if (SaveResult s = SaveLoad::Save(name, record); !s) return {"save failed: " + s.error};
    LoadResult<T> loaded = SaveLoad::Load<T>(name);
    if (!loaded.Loaded()) return {"load failed: " + loaded.error};
    std::vector<std::string> differ;
    for (const auto& f : T::Fields().Fields())
        if (f.get(record) != f.get(*loaded.value)) differ.push_back(f.name);
    for (const auto& u : loaded.fields.unknown)
        differ.push_back("unknown field " + u);
    for (const auto& [field, why] : loaded.fields.invalid)
        differ.push_back(field + ": " + why);
    return differ;
}

} // namespace engine
