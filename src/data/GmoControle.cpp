// Field table of GmoControle.
#include "data/GmoControle.h"

// Ties the five settings keys to the members they fill; the static table is built on the first
// call, and later calls return the same object.
const engine::FieldTable<GmoControle>& GmoControle::Fields() {
    using G = GmoControle;
    static const auto table = engine::FieldTable<G>()
                                  .Add("country", &G::country)
                                  .Add("level", &G::level)
                                  .Add("accomplishWindow", &G::accomplishWindow)
                                  .Add("GmoPassedHpMulti", &G::GmoPassedHpMulti)
                                  .Add("GmoDayPassNum", &G::GmoDayPassNum);
    return table;
}
