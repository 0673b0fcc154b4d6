// The cloud log store's address builder.
#include "services/URL.h"

#include "engine/net/HttpRequest.h"

// Encodes each key and value as it is added, so ToString only joins finished pairs; with no pairs
// the address still ends in "?".
void URL::setQuery(const std::string& key, const std::string& val) {
    query.emplace_back(Encode(key), Encode(val));
}

std::string URL::ToString() const {
    std::string out = path + base1 + "?";
    for (size_t i = 0; i < query.size(); ++i) {
        if (i) out += '&';
        out += query[i].first + "=" + query[i].second;
    }
    return out;
}

std::string URL::Encode(const std::string& text) {
    return engine::EscapeQuery(text, engine::QueryEscape::EveryByte);
}
