// Fuzz target: a cloud log store's reply, read as the log client reads it. The first two bytes pick
// the status (as the HTTP client reports it: anything but 2xx carries an error), the rest is the body.
#include "FuzzSupport.h"

#include "services/AliYunAnalytics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kmfuzz::FreshState();
    if (size < 2) return 0;
    engine::HttpResponse r;
    r.status = long((data[0] << 8 | data[1]) % 600);
    r.body = kmfuzz::Text(data + 2, size - 2);
    if (r.status < 200 || r.status >= 300) r.error = r.status ? "HTTP " + std::to_string(r.status) : r.body;
    const AliYunAnalytics::ReplyOutcome o = AliYunAnalytics::ReadReply(r);
    if (o.ok != r.ok() || o.status != r.status) __builtin_trap();
    return 0;
}
