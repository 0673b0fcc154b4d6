// Field table of RegionXEcpm (its JSON keys in the remote settings).
#include "data/RegionXEcpm.h"

const engine::FieldTable<RegionXEcpm>& RegionXEcpm::Fields() {
    using R = RegionXEcpm;
    static const auto table = engine::FieldTable<R>()
                                  .Add("country", &R::country)
                                  .Add("vlow", &R::vlow)
                                  .Add("low", &R::low)
                                  .Add("normal", &R::normal)
                                  .Add("high", &R::high)
                                  .Add("vhigh", &R::vhigh);
    return table;
}
