// Checked reading of JSON from outside (files, replies, saves) into members: a number is range-checked
// before it is converted, text must be UTF-8, and lists and maps are read element by element. Field
// tables read every member through it, so sheet rows, the saved record, remote settings and scene files
// share one set of rules; only what a reader does with a number out of range differs.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

/// What a reader does with a number outside its member's range.
enum class OutOfRange {
    Refuse, // a bad value: the member keeps its value and the reader's usual handling applies
    Clamp,  // the nearest bound, noted so the reader can warn
};

/// A value that does not fit its member.
class BadValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Whether `s` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsUtf8(std::string_view s);
/// `s` with every byte that does not begin a well-formed sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view s);

/// The integer in `j` as I. A number outside I's range (or a NaN) is never converted: it throws
/// BadValue, or under Clamp becomes I's nearest bound and `note` says so. Other types convert as
/// nlohmann does (a boolean is 0 or 1; anything else throws json::type_error).
template <class I, class J> I ReadInteger(const J& j, OutOfRange policy, std::string& note) {
    static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
    using L = std::numeric_limits<I>;
    if (!j.is_number()) return j.template get<I>();
    int side = 0; // -1 below the range, 1 above it
    I v{};
    if (j.is_number_unsigned()) {
        const auto u = j.template get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(L::max()))
            side = 1;
        else
            v = static_cast<I>(u);
    } else if (j.is_number_integer()) {
        const auto s = j.template get<std::int64_t>();
        if (s < 0 && (!L::is_signed || s < static_cast<std::int64_t>(L::min())))
            side = -1;
        else if (s > 0 && static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(L::max()))
            side = 1;
        else
            v = static_cast<I>(s);
    } else {
        const double d = std::trunc(j.template get<double>());
        if (std::isnan(d)) throw BadValue("not a number");
        if (d < static_cast<double>(L::min()))
            side = -1;
        else if (d >= std::ldexp(1.0, L::digits))
            side = 1;
        else
            v = static_cast<I>(d);
    }
    if (side == 0) return v;
    const std::string range = std::to_string(+L::min()) + " to " + std::to_string(+L::max());
    if (policy == OutOfRange::Refuse) throw BadValue(j.dump() + " is out of range (" + range + ")");
    v = side < 0 ? L::min() : L::max();
    note = j.dump() + " is out of range (" + range + "); read as " + std::to_string(+v);
    return v;
}

/// The number in `j` as the floating type F, refused (or clamped to F's largest finite values) when it
/// is NaN or beyond F's range.
template <class F, class J> F ReadReal(const J& j, OutOfRange policy, std::string& note) {
    static_assert(std::is_floating_point_v<F>);
    using L = std::numeric_limits<F>;
    if (!j.is_number()) return j.template get<F>();
    const double d = j.template get<double>();
    if (std::isnan(d)) throw BadValue("not a number");
    if (d >= -static_cast<double>(L::max()) && d <= static_cast<double>(L::max())) return static_cast<F>(d);
    if (policy == OutOfRange::Refuse) throw BadValue(j.dump() + " is out of range");
    const F v = d < 0 ? L::lowest() : L::max();
    note = j.dump() + " is out of range; read as " + std::to_string(v);
    return v;
}

/// How a field table reads a record: names exactly or ignoring ASCII case, and the range policy.
struct ReadOptions {
    bool ignoreCase = false;
    OutOfRange numbers = OutOfRange::Refuse;
};

/// What reading a record into its fields found besides the values themselves. Paths name the field
/// and, below it, the element or nested field ("TicketBuy[2]", "Inner.a").
struct FromJsonReport {
    std::vector<std::string> unknown;                         // names in the JSON with no field
    std::vector<std::pair<std::string, std::string>> invalid; // (path, error) whose value did not fit
    std::vector<std::pair<std::string, std::string>> clamped; // (path, note) read as the nearest bound
    bool ok() const { return unknown.empty() && invalid.empty(); }
};

/// Reads values under one policy and collects, with paths relative to the value read ("[2]", ".a"),
/// the numbers it clamped and the fields of nested records that kept their value.
class ValueReader {
public:
    struct Note {
        std::string path;
        std::string message;
    };

    /// `ignoreCase`: nested records match their field names ignoring ASCII case, as the outer one does.
    explicit ValueReader(OutOfRange outOfRange = OutOfRange::Refuse, bool ignoreCase = false)
        : outOfRange_(outOfRange), ignoreCase_(ignoreCase) {}
    OutOfRange outOfRange() const { return outOfRange_; }

    std::vector<Note> clamped;
    std::vector<Note> invalid;

    /// Reads `j` into `out`. Throws BadValue or json::exception when it does not fit; `out` is then
    /// unchanged, except a nested record, whose fields are read one by one (see `invalid`).
    template <class M> void Read(const nlohmann::json& j, M& out) {
        if constexpr (std::is_same_v<M, bool>) {
            out = j.template get<bool>();
        } else if constexpr (std::is_integral_v<M>) {
            std::string note;
            out = ReadInteger<M>(j, outOfRange_, note);
            if (!note.empty()) clamped.push_back({path_, std::move(note)});
        } else if constexpr (std::is_floating_point_v<M>) {
            std::string note;
            out = ReadReal<M>(j, outOfRange_, note);
            if (!note.empty()) clamped.push_back({path_, std::move(note)});
        } else if constexpr (std::is_same_v<M, std::string>) {
            std::string s = j.template get<std::string>();
            if (!IsUtf8(s)) throw BadValue("text is not valid UTF-8");
            out = std::move(s);
        } else if constexpr (IsVector<M>::value) {
            ReadVector(j, out);
        } else if constexpr (IsMap<M>::value) {
            ReadMap(j, out);
        } else if constexpr (requires { M::Fields().Fields(); }) {
            ReadRecord(j, out);
        } else {
            out = j.template get<M>();
        }
    }

private:
    template <class C> struct IsVector : std::false_type {};
    template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};
    template <class C> struct IsMap : std::false_type {};
    template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
    template <class K, class V, class H, class E, class A>
    struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

    /// Reads `j` as the element at `step` below the current path.
    template <class M> void ReadAt(const std::string& step, const nlohmann::json& j, M& out) {
        const size_t size = path_.size();
        path_ += step;
        try {
            Read(j, out);
        } catch (...) {
            path_.resize(size);
            throw;
        }
        path_.resize(size);
    }
    static std::string Where(const std::string& step, const std::exception& e) {
        return step + ": " + e.what();
    }

    template <class V> void ReadVector(const nlohmann::json& j, V& out) {
        if (!j.is_array()) {
            out = j.template get<V>(); // throws json::type_error, as a plain conversion would
            return;
        }
        V items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename V::value_type item{};
            const std::string step = "[" + std::to_string(i) + "]";
            try {
                ReadAt(step, j[i], item);
            } catch (const std::exception& e) {
                throw BadValue(Where(step, e));
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }

    /// Maps keyed by text are JSON objects; maps with other keys are lists of [key, value] pairs.
    template <class M> void ReadMap(const nlohmann::json& j, M& out) {
        using K = typename M::key_type;
        constexpr bool textKeys = std::is_constructible_v<K, std::string>;
        if (textKeys ? !j.is_object() : !j.is_array()) {
            out = j.template get<M>(); // throws json::type_error, as a plain conversion would
            return;
        }
        M items;
        for (auto it = j.begin(); it != j.end(); ++it) {
            K key{};
            typename M::mapped_type value{};
            const std::string step = "[" + (textKeys ? it.key() : std::to_string(items.size())) + "]";
            try {
                if constexpr (textKeys) {
                    if (!IsUtf8(it.key())) throw BadValue("key is not valid UTF-8");
                    key = it.key();
                    ReadAt(step, it.value(), value);
                } else {
                    if (!it->is_array() || it->size() != 2) throw BadValue("expected a [key, value] pair");
                    ReadAt(step, (*it)[0], key);
                    ReadAt(step, (*it)[1], value);
                }
            } catch (const std::exception& e) {
                throw BadValue(Where(step, e));
            }
            items[std::move(key)] = std::move(value);
        }
        out = std::move(items);
    }

    template <class R> void ReadRecord(const nlohmann::json& j, R& out) {
        if (!j.is_object()) throw BadValue(std::string("expected an object, found ") + j.type_name());
        FromJsonReport r = R::Fields().FromJson(out, j, ReadOptions{ignoreCase_, outOfRange_});
        for (auto& [field, note] : r.clamped)
            clamped.push_back({path_ + "." + field, std::move(note)});
        for (auto& [field, why] : r.invalid)
            invalid.push_back({path_ + "." + field, std::move(why)});
    }

    OutOfRange outOfRange_;
    bool ignoreCase_;
    std::string path_;
};

} // namespace engine
