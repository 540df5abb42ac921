#include "platform/codepage.h"

#include <cerrno>
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

namespace platform {

const char* CodePageName(int charset) {
    switch (charset) {
        case 204: return "CP1251";
        case 161: return "CP1253";
        case 177: return "CP1255";
        case 178: return "CP1256";
        default: return "CP1252";
    }
}

namespace {

struct Converter {
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    ~Converter() {
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
};

// One converter per direction and code page, opened at first use.
iconv_t converter(int charset, bool decode) {
    static std::array<Converter, 10> table;
    int slot;
    switch (charset) {
        case 204: slot = 1; break;
        case 161: slot = 2; break;
        case 177: slot = 3; break;
        case 178: slot = 4; break;
        default: slot = 0;
    }
    Converter& c = table[static_cast<std::size_t>(slot * 2 + (decode ? 0 : 1))];
    if (c.cd == reinterpret_cast<iconv_t>(-1)) {
        c.cd = decode ? iconv_open("UTF-8", CodePageName(charset)) : iconv_open(CodePageName(charset), "UTF-8");
    }
    iconv(c.cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    return c.cd;
}

// Converts as much as it can; on an unconvertible or invalid sequence it
// writes `replacement` and skips `skip` input bytes (one character), which
// it keeps in `failed` (the first one only) when asked.
std::string convert(iconv_t cd, std::string_view in, std::string_view replacement, bool utf8Input,
                    std::optional<std::string>* failed = nullptr) {
    std::string out;
    out.reserve(in.size() * 2 + 4);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buf[512];
    while (srcLeft > 0) {
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        if (r != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: replace one character.
        out += replacement;
        std::size_t skip = 1;
        if (utf8Input) {
            const auto lead = static_cast<unsigned char>(*src);
            skip = lead >= 0xF8 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (skip > srcLeft) skip = srcLeft;
        }
        if (failed && !*failed) *failed = std::string(src, skip);
        src += skip;
        srcLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Stateful code pages (Hebrew combines a letter with its marks) hold the
    // last character back until they are flushed.
    char* dst = buf;
    std::size_t dstLeft = sizeof buf;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, static_cast<std::size_t>(dst - buf));
    return out;
}

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

std::string DecodeCodePage(std::string_view bytes, int charset) {
    if (IsAscii(bytes)) return std::string(bytes);
    iconv_t cd = converter(charset, true);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(bytes);
    return convert(cd, bytes, "\xEF\xBF\xBD", false);
}

std::string EncodeCodePage(std::string_view utf8, int charset) {
    if (IsAscii(utf8)) return std::string(utf8);
    iconv_t cd = converter(charset, false);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
    return convert(cd, utf8, "?", true);
}

std::optional<std::string> EncodeCodePageChecked(std::string_view utf8, int charset, std::string* refused) {
    if (IsAscii(utf8)) return std::string(utf8);
    iconv_t cd = converter(charset, false);
    std::optional<std::string> failed;
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        failed = std::string(utf8.substr(0, 1));
    } else {
        std::string out = convert(cd, utf8, "?", true, &failed);
        if (!failed) return out;
    }
    if (refused) *refused = *failed;
    return std::nullopt;
}

std::vector<std::string> UnwritableCharacters(std::string_view utf8, int charset) {
    std::vector<std::string> found;
    std::string_view rest = utf8;
    while (!rest.empty()) {
        std::string refused;
        if (EncodeCodePageChecked(rest, charset, &refused)) break;
        if (std::find(found.begin(), found.end(), refused) == found.end()) found.push_back(refused);
        const std::size_t at = rest.find(refused);
        rest.remove_prefix(at == std::string_view::npos ? rest.size() : at + refused.size());
    }
    return found;
}

namespace {

// The languages whose desktops write their 8-bit text in a code page of
// their own, by the ISO 639 code that starts a locale name.
constexpr std::string_view kCyrillicLanguages[] = {"ru", "uk", "be", "bg", "mk", "sr", "kk", "ky",
                                                   "tt", "ba", "mn", "tg", "cv", "os", "sah", "ce"};
constexpr std::string_view kArabicScriptLanguages[] = {"ar", "fa", "ur", "ug"};

bool Among(std::string_view language, std::span<const std::string_view> list) {
    return std::find(list.begin(), list.end(), language) != list.end();
}

std::optional<int>& chosenCharset() {
    static std::optional<int> charset;
    return charset;
}
std::string& standInLocale() {
    static std::string name;
    return name;
}

}  // namespace

int CharsetOfLocale(std::string_view name) {
    const std::size_t at = name.find('@');
    const std::string_view modifier = at == std::string_view::npos ? std::string_view() : name.substr(at + 1);
    const std::string_view language = name.substr(0, name.find_first_of("_.@"));
    // A language written in two scripts says which by its modifier.
    if (modifier == "latin") return 0;
    if (modifier == "cyrillic") return 204;
    if (Among(language, kCyrillicLanguages)) return 204;
    if (language == "el") return 161;
    if (language == "he" || language == "iw" || language == "yi") return 177;
    if (Among(language, kArabicScriptLanguages)) return 178;
    return 0;
}

int LocaleCharset() {
    std::optional<int>& charset = chosenCharset();
    if (!charset) {
        std::string name = standInLocale();
        for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
            if (!name.empty()) break;
            if (const char* value = std::getenv(variable)) name = value;
        }
        charset = CharsetOfLocale(name);
    }
    return *charset;
}

void SetLocaleForCharset(std::string_view localeName) {
    standInLocale() = std::string(localeName);
    chosenCharset().reset();
}

}  // namespace platform
