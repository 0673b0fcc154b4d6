// The language suffix table of localised columns.
#include "data/tables/TableLanguage.h"

#include <utility>

namespace {
// Resolves language codes to column suffixes by scanning one constant table, from which the suffix
// list is also copied, so lookup and list share the same contents and order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kSuffixByCode{{
    {"zh", ""},
    {"en", "_e"},
    {"ja", "_j"},
    {"ko", "_k"},
    {"es", "_es"},
    {"fr", "_fr"},
    {"de", "_ge"},
    {"pt", "_pt"},
    {"zh-TW", "_tc"},
    {"ru", "_ru"},
}};
} // namespace

const std::array<std::string_view, 10>& LanguageSuffixes() {
    static const std::array<std::string_view, 10> suffixes = [] {
        std::array<std::string_view, 10> s{};
        // Both arrays hold ten entries, so every slot is filled in table order; the static local
        // makes this run once.
        for (size_t i = 0; i < kSuffixByCode.size(); ++i)
            s[i] = kSuffixByCode[i].second;
        return s;
    }();
    return suffixes;
}

std::string_view LanguageSuffix(std::string_view languageCode) {
    for (const auto& [code, suffix] : kSuffixByCode)
        if (code == languageCode) return suffix;
    // Codes match exactly, case included, so "EN" or "zh-CN" also ends here.
    return "_e";
}

std::string LanguageColumn(std::string_view key, std::string_view languageCode) {
    return std::string(key) + std::string(LanguageSuffix(languageCode));
}
