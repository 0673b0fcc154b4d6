// Fuzz target: a callback from the host, as the bridge delivers it: the callback's name up to the
// first line break, its one text argument after it.
#include "FuzzSupport.h"

#include "services/AdListener.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kmfuzz::FreshState();
    const std::string input = kmfuzz::Text(data, size);
    const size_t cut = input.find('\n');
    if (cut == std::string::npos)
        AdListener::Receive(input, "");
    else
        AdListener::Receive(input.substr(0, cut), input.substr(cut + 1));
    return 0;
}
