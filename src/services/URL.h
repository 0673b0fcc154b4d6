// The cloud log store's request address: the endpoint, the path and the query pairs, each key and value
// encoded byte by byte ("abc" becomes "%61%62%63"), in the order they were added.
#pragma once

#include <string>
#include <utility>
#include <vector>

class URL {
public:
    std::string base1;                                      // the path
    std::string path;                                       // the endpoint (scheme and host)
    std::vector<std::pair<std::string, std::string>> query; // encoded key, encoded value

    /// The endpoint comes first and goes to `path`; the path goes to `base1`.
    URL(std::string path, std::string base1) : base1(std::move(base1)), path(std::move(path)) {}

    void setQuery(const std::string& key, const std::string& val);
    /// path + base1 + "?" + key=value pairs joined by "&".
    std::string ToString() const;
    /// Every UTF-8 byte as "%" and two lowercase hex digits; "" stays "".
    static std::string Encode(const std::string& text);
};
