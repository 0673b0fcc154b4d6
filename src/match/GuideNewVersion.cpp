// The guide's step counters' registration.
#include "match/GuideNewVersion.h"

// Registers the component and a name for each of its three step counters; the table is built at
// the first call of Fields() and shared by later calls.
KM_REGISTER_COMPONENT(GuideNewVersion);

const engine::FieldTable<GuideNewVersion>& GuideNewVersion::Fields() {
    static const auto t = engine::FieldTable<GuideNewVersion>()
                              .Add("nowGuideStep", &GuideNewVersion::nowGuideStep)
                              .Add("startGuideStep", &GuideNewVersion::startGuideStep)
                              .Add("totalGuideStep", &GuideNewVersion::totalGuideStep);
    return t;
}
KM_REGISTER_FIELDS(GuideNewVersion);
