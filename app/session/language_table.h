#pragma once
// The program's texts: 31 languages of 501 numbered texts. Texts are kept as
// the 8-bit bytes of their language's code page, exactly as the language pack
// holds them; they are decoded only when a window shows them.
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace session {

inline constexpr int kLanguageCount = 31;  // languages 0..30
inline constexpr int kLanguageTexts = 501; // texts 0..500 of each language
inline constexpr int kMaxLanguage = kLanguageCount - 1;
inline constexpr int kMaxLangText = kLanguageTexts - 1;
// Languages 0..16 have a name; 17..30 are free slots.
inline constexpr int kNamedLanguages = 17;

// First text number of each section; the text at that number is the section's
// fixed marker line.
inline constexpr int kSectionMainMenu = 1;
inline constexpr int kSectionFileMenu = 15;
inline constexpr int kSectionSettingsMenu = 30;
inline constexpr int kSectionViewMenu = 150;
inline constexpr int kSectionEvaluateMenu = 165;
inline constexpr int kSectionAboutHelp = 180;
inline constexpr int kSectionModules = 190;
inline constexpr int kSectionMessages = 250;
inline constexpr int kSectionQuickScanInfo = 400;
inline constexpr int kSectionNotifications = 450;

struct LanguageSection {
    int first;          // the marker's text number
    const char* marker; // the marker line every language carries there
};

// In text-number order; the language editor's section buttons step through
// them in this order too.
inline constexpr std::array<LanguageSection, 10> kLanguageSections{{
    {kSectionMainMenu, "--- MAIN MENU ---"},
    {kSectionFileMenu, "--- FILE MENU ---"},
    {kSectionSettingsMenu, "--- SETTINGS MENU ---"},
    {kSectionViewMenu, "--- VIEW MENU ---"},
    {kSectionEvaluateMenu, "--- EVALUATE MENU ---"},
    {kSectionAboutHelp, "--- ABOUT, HELP ---"},
    {kSectionModules, "--- MODULES AND EVALUATION ---"},
    {kSectionMessages, "--- MESSAGES ---"},
    {kSectionQuickScanInfo, "--- QUICK SCAN INFO (BLOCKS OF 6) ---"},
    {kSectionNotifications, "--- NOTIFICATIONS AND OTHER ---"},
}};

// Quick-scan info: line (1..6) of row (1..7) of the quick scan.
inline constexpr int QuickScanInfoTextNumber(int row, int line) { return 400 + (row - 1) * 6 + line; }

// The marker text for a section's first number, or nullptr for any other
// number.
inline const char* SectionMarker(int textNumber) {
    for (const auto& s : kLanguageSections)
        if (s.first == textNumber) return s.marker;
    return nullptr;
}
inline bool IsSectionMarker(int textNumber) { return SectionMarker(textNumber) != nullptr; }

// The names of languages 0..16, as the settings window's language labels show
// them; "not used" for the free slots.
inline constexpr std::array<const char*, kNamedLanguages> kLanguageNames{{
    "english", "dutch", "german", "french", "italian", "portugese", "spanish", "chinese", "japanese",
    "indonesian", "russian", "arabic", "hebrew", "hindi", "greek", "norwegian", "swedish",
}};
inline std::string LanguageName(int language) {
    if (language >= 0 && language < kNamedLanguages) return kLanguageNames[static_cast<std::size_t>(language)];
    return "not used";
}

// Text 0 of a language: "LANGUAGE #3 - french", "LANGUAGE #17 - not used".
inline std::string LanguageTitleLine(int language) {
    return "LANGUAGE #" + std::to_string(language) + " - " + LanguageName(language);
}

// The classic character-set code of a language's texts (platform/codepage.h):
// russian 204, arabic 178, hebrew 177, greek 161, every other language 0.
inline int LanguageCharset(int language) {
    switch (language) {
    case 10: return 204;
    case 11: return 178;
    case 12: return 177;
    case 14: return 161;
    default: return 0;
    }
}

inline bool IsLanguageInRange(int language) { return language >= 0 && language <= kMaxLanguage; }
inline bool IsLangTextInRange(int textNumber) { return textNumber >= 0 && textNumber <= kMaxLangText; }

// LangText(language, number) reads a text; reading outside the table gives
// the empty string, so a stray language index shows blank captions instead of
// crashing. Writing goes through at() or set(), which throw outside the table
// (a programming fault: callers pass fixed text numbers).
class LanguageTable {
public:
    LanguageTable() : texts_(static_cast<std::size_t>(kLanguageCount) * kLanguageTexts) {}

    const std::string& operator()(int language, int textNumber) const {
        if (!IsLanguageInRange(language) || !IsLangTextInRange(textNumber)) return empty();
        return texts_[index(language, textNumber)];
    }
    const std::string& text(int language, int textNumber) const { return (*this)(language, textNumber); }

    std::string& at(int language, int textNumber) {
        if (!IsLanguageInRange(language) || !IsLangTextInRange(textNumber))
            throw std::out_of_range("language text (" + std::to_string(language) + ", " +
                                    std::to_string(textNumber) + ") is outside the table");
        return texts_[index(language, textNumber)];
    }
    void set(int language, int textNumber, std::string value) { at(language, textNumber) = std::move(value); }

    friend bool operator==(const LanguageTable&, const LanguageTable&) = default;

private:
    static std::size_t index(int language, int textNumber) {
        return static_cast<std::size_t>(language) * kLanguageTexts + static_cast<std::size_t>(textNumber);
    }
    static const std::string& empty() {
        static const std::string none;
        return none;
    }
    std::vector<std::string> texts_;
};

}  // namespace session
