// Fuzz target: a --script file, parsed.
#include "FuzzSupport.h"

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    (void)app::ParseScript(kmfuzz::Text(data, size), error);
    return 0;
}
