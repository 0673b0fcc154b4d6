// The parameter holder of translated terms.
#include "engine/world/i18n/LocalizationParams.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/world/i18n/Localization.h"

namespace engine {

// Holds named values and keeps itself among the parameter holders of Localization while it is
// enabled: OnEnable adds it, OnDisable and the destructor take it off.
KM_REGISTER_COMPONENT(LocalizationParams);
KM_REGISTER_FIELDS(LocalizationParams);

const FieldTable<LocalizationParams>& LocalizationParams::Fields() {
    static const auto t = FieldTable<LocalizationParams>().Add("parameters", &LocalizationParams::parameters);
    return t;
}

void LocalizationParams::SetParameterValue(const std::string& name, std::string value, bool localize) {
    parameters[name] = std::move(value);
    if (localize) Localization::OnLocalize().Invoke();
}

std::optional<std::string> LocalizationParams::GetParameterValue(std::string_view name) const {
    auto it = parameters.find(name);
    if (it == parameters.end()) return std::nullopt;
    return it->second;
}

void LocalizationParams::OnEnable() {
    Localization::AddParams(this);
}

void LocalizationParams::OnDisable() {
    Localization::RemoveParams(this);
}

// Localization is handed a bare `this`, so destruction removes it even if OnDisable did not run;
// after an OnDisable this is a second removal of the same pointer.
LocalizationParams::~LocalizationParams() {
    Localization::RemoveParams(this);
}

} // namespace engine
