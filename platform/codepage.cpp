#include "platform/codepage.h"

#include <cerrno>
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <span>
#include <unordered_map>
#include <unordered_set>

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

// The bytes of the character that `rest` (not empty) starts with, as its
// first byte tells them, however many of them follow: what a refusal of
// text that is not valid UTF-8 names and steps over.
std::size_t Utf8SequenceLength(std::string_view rest) {
    const auto lead = static_cast<unsigned char>(rest.front());
    const std::size_t n = lead >= 0xF8 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(n, rest.size());
}

// Converts as much as it can in one pass; on an unconvertible or invalid
// sequence it writes `replacement`, tells `refused` of the character (its
// input bytes) and goes on past it, unless `refused` returns false.
template <typename Refused>
std::string convert(iconv_t cd, std::string_view in, std::string_view replacement, bool utf8Input, Refused refused) {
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
        const std::size_t skip = utf8Input ? Utf8SequenceLength(std::string_view(src, srcLeft)) : 1;
        if (!refused(std::string_view(src, skip))) break;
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
    return convert(cd, bytes, "\xEF\xBF\xBD", false, [](std::string_view) { return true; });
}

namespace {

// The code point of a valid UTF-8 sequence (as Utf8SequenceLength cut it),
// nullopt for one iconv refuses as such: overlong forms, surrogates, past
// U+10FFFF, a missing continuation byte.
std::optional<char32_t> CodePointOf(std::string_view c) {
    const auto byte = [&c](std::size_t i) { return static_cast<unsigned char>(c[i]); };
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    const std::size_t n = c.size();
    const std::size_t lead = byte(0) >= 0xF8 ? 0 : byte(0) >= 0xF0 ? 4 : byte(0) >= 0xE0 ? 3 : byte(0) >= 0xC0 ? 2 : 0;
    if (n < 2 || n != lead) return std::nullopt;
    char32_t cp = byte(0) & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    if (cp < kMinimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return std::nullopt;
    return cp;
}

// What one code page makes of each character, learnt once for the whole
// run. The single-byte pages write exactly the characters their 256 bytes
// decode to, so their table is filled from those at once; the Hebrew one
// also writes a letter with its marks as several bytes, so what its bytes
// do not show is asked of iconv, one character at a time.
class CharacterBytes {
public:
    CharacterBytes(int charset, iconv_t encoder)
        : encoder_(encoder), askRest_(charset == 177), slots_(kSlots, kUnknown) {
        iconv_t decoder = converter(charset, true);
        for (int b = 0x80; b < 0x100 && decoder != reinterpret_cast<iconv_t>(-1); ++b) {
            const char in = static_cast<char>(b);
            bool undefined = false;
            iconv(decoder, nullptr, nullptr, nullptr, nullptr);
            const std::string utf8 = convert(decoder, std::string_view(&in, 1), "", false, [&undefined](std::string_view) {
                undefined = true;
                return false;
            });
            if (const std::optional<char32_t> cp = undefined ? std::nullopt : CodePointOf(utf8)) learn(*cp, std::string(1, in));
        }
    }
    // The bytes of the character `c` (not ASCII), nullopt where the code
    // page has none.
    std::optional<std::string_view> operator()(std::string_view c) {
        const std::optional<char32_t> cp = CodePointOf(c);
        if (!cp) return std::nullopt;
        if (*cp >= kSlots) return std::nullopt;
        std::uint32_t slot = slots_[*cp];
        if (slot == kUnknown) {
            if (!askRest_) return std::nullopt;
            slot = ask(*cp, c);
        }
        if (slot == kRefused) return std::nullopt;
        return std::string_view(bytes_[slot - kFirstBytes]);
    }

private:
    // The characters of the Basic Multilingual Plane by their code point;
    // no 8-bit page writes one beyond it.
    static constexpr char32_t kSlots = 0x10000;
    static constexpr std::uint32_t kUnknown = 0, kRefused = 1, kFirstBytes = 2;

    std::uint32_t learn(char32_t cp, std::optional<std::string> bytes) {
        std::uint32_t slot = kRefused;
        if (bytes) {
            bytes_.push_back(std::move(*bytes));
            slot = static_cast<std::uint32_t>(bytes_.size() - 1 + kFirstBytes);
        }
        slots_[cp] = slot;
        return slot;
    }
    std::uint32_t ask(char32_t cp, std::string_view c) {
        bool refused = false;
        iconv(encoder_, nullptr, nullptr, nullptr, nullptr);
        std::string bytes = convert(encoder_, c, "", true, [&refused](std::string_view) {
            refused = true;
            return false;
        });
        return learn(cp, refused ? std::nullopt : std::optional<std::string>(std::move(bytes)));
    }

    iconv_t encoder_;
    bool askRest_;
    std::vector<std::uint32_t> slots_;
    std::deque<std::string> bytes_;  // kept in place: callers hold views of them
};

CharacterBytes& characterBytes(int charset, iconv_t encoder) {
    static std::unordered_map<int, CharacterBytes> pages;
    const int page = std::string_view(CodePageName(charset)) == "CP1252" ? 0 : charset;
    return pages.try_emplace(page, page, encoder).first->second;
}

// Walks UTF-8 text once, telling `visit` each run of ASCII and each other
// character with its bytes in the code page (nullopt where it has none) and
// whether it comes for the first time in the text, until `visit` returns
// false. Each character is looked up on its own: handed the whole rest of a
// text, iconv converts far ahead of a refused character and then goes back,
// a cost for every refusal that made a box of one foreign script take
// minutes.
template <typename Visit>
void EncodeEach(int charset, iconv_t cd, std::string_view utf8, Visit visit) {
    CharacterBytes& bytesOf = characterBytes(charset, cd);
    // The refused characters met so far: valid ones by their code point,
    // the rest (not UTF-8) by their bytes.
    std::vector<bool> refusedCodePoints;
    std::unordered_set<std::string_view> refusedBytes;
    const auto firstRefusal = [&](std::string_view c) {
        const std::optional<char32_t> cp = CodePointOf(c);
        if (!cp) return refusedBytes.insert(c).second;
        if (refusedCodePoints.empty()) refusedCodePoints.resize(0x110000);
        if (refusedCodePoints[*cp]) return false;
        refusedCodePoints[*cp] = true;
        return true;
    };
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t end = at;
        while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) < 0x80) ++end;
        if (end > at) {
            const std::string_view run = utf8.substr(at, end - at);
            if (!visit(run, std::optional<std::string_view>(run), false)) return;
            at = end;
            continue;
        }
        const std::string_view c = utf8.substr(at, Utf8SequenceLength(utf8.substr(at)));
        at += c.size();
        const std::optional<std::string_view> bytes = bytesOf(c);
        if (!visit(c, bytes, !bytes && firstRefusal(c))) return;
    }
}

}  // namespace

std::string EncodeCodePage(std::string_view utf8, int charset) {
    if (IsAscii(utf8)) return std::string(utf8);
    iconv_t cd = converter(charset, false);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    EncodeEach(charset, cd, utf8, [&out](std::string_view, std::optional<std::string_view> bytes, bool) {
        out += bytes ? *bytes : std::string_view("?");
        return true;
    });
    return out;
}

std::optional<std::string> EncodeCodePageChecked(std::string_view utf8, int charset, std::string* refused) {
    if (IsAscii(utf8)) return std::string(utf8);
    iconv_t cd = converter(charset, false);
    std::optional<std::string> failed;
    std::string out;
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        failed = std::string(utf8.substr(0, 1));
    } else {
        EncodeEach(charset, cd, utf8, [&](std::string_view c, std::optional<std::string_view> bytes, bool) {
            if (!bytes) failed = std::string(c);
            else out += *bytes;
            return !failed;
        });
        if (!failed) return out;
    }
    if (refused) *refused = *failed;
    return std::nullopt;
}

std::vector<std::string> UnwritableCharacters(std::string_view utf8, int charset) {
    std::vector<std::string> found;
    if (IsAscii(utf8)) return found;
    iconv_t cd = converter(charset, false);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {std::string(utf8.substr(0, 1))};
    EncodeEach(charset, cd, utf8, [&found](std::string_view c, std::optional<std::string_view>, bool firstRefusal) {
        if (firstRefusal) found.emplace_back(c);
        return true;
    });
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
