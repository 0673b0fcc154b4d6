// Field table of the remote settings record, built from the same list as its members.
#include "data/RemoteSettingConfig.h"

#define KM_REMOTESETTING_ADD(T, n, def) .Add(#n, &RemoteSettingConfig::n)

const engine::FieldTable<RemoteSettingConfig>& RemoteSettingConfig::Fields() {
    static const auto table =
        engine::FieldTable<RemoteSettingConfig>() KM_REMOTESETTING_FIELDS(KM_REMOTESETTING_ADD);
    return table;
}
