// The store's flush setting.
#include "engine/store/FlushMode.h"

#include "engine/store/Settings.h"

namespace engine {

bool StoreFullFlush() {
    return Settings::Instance().GetBool("store_full_flush", false);
}

} // namespace engine
