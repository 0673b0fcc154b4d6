// LocalizationParams: a holder of named values that translated terms insert ({TurnTime}); screens
// set one before they ask for a term that refers to it. While enabled, its values take part in every
// translation that applies parameters.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class LocalizationParams : public Component {
public:
    /// Sets a parameter; with `localize` the change callback runs, so texts on screen read again.
    void SetParameterValue(const std::string& name, std::string value, bool localize = true);
    /// The value of a parameter, or nullopt.
    std::optional<std::string> GetParameterValue(std::string_view name) const;

    std::map<std::string, std::string, std::less<>> parameters;

    void OnEnable() override;
    void OnDisable() override;
    ~LocalizationParams() override;

    static const FieldTable<LocalizationParams>& Fields();
};

} // namespace engine
