/*
 * Exercises the platform layer's rounding, twips, colour, code-page, Fourier transform and
 * shared-library helpers, mostly through tables of cases with SCOPED_TRACE naming the failing
 * case. Some helpers keep process-wide state: the twips-per-pixel setting and the charset taken
 * from the locale variables. The tests that change that state put it back, the Twips fixture in
 * TearDown and the locale test by restoring LC_ALL, LC_CTYPE and LANG and then calling
 * SetLocaleForCharset(""). The code-page encoder and its checks are also compared with the
 * system's iconv.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include <QString>

#include <cmath>
#include <cstdlib>
#include <complex>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/fft.h"
#include "platform/numbers.h"
#include "platform/sharedlib.h"

using namespace platform;

// CInt and CLng round halves to the even neighbour, so 2.5 gives 2 and -1.5 gives -2, and they
// agree wherever the result fits both. 3.49999 is below the half and rounds down to 3.
TEST(Rounding, HalfToEvenIntoBothWidths) {
    struct Case {
        double v;
        long expected;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {3.49999, 3}, {32766.5, 32766}};
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(c.v), c.expected) << c.v;
        EXPECT_EQ(CLng(c.v), c.expected) << c.v;
    }
    // 32767.5 rounds to 32768. That fits CLng but is the first overflow case for CInt below, while
    // -32768.5 rounds to -32768, the lowest value CInt still accepts.
    EXPECT_EQ(CLng(32767.5), 32768);
    EXPECT_EQ(CInt(-32768.5), -32768);
    // Each value must throw, so reaching FAIL means no exception was raised. The catch also checks
    // that the error number is ErrOverflow, which EXPECT_THROW cannot do; NaN is treated as an
    // overflow too.
    for (double bad : {32767.5, -32769.0, std::nan("")}) {
        try {
            CInt(bad);
            FAIL() << bad;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), ErrOverflow);
        }
    }
    // 2147483647.5 rounds to 2147483648, one past the largest 32-bit value.
    EXPECT_THROW(CLng(2147483647.5), Error);
    EXPECT_EQ(IntDiv(7.5, 2), 4);  // 7.5 rounds to 8 first
}

// Screen conversions at several pixel sizes; each test leaves the default
// 15 twips per pixel behind.
class Twips : public ::testing::Test {
protected:
    // The twips-per-pixel setting is global, so it is reset after each test to keep later tests
    // from seeing a test's own pixel size.
    void TearDown() override { SetTwipsPerPixel(15, 15); }
};

// Worked case: at 15 twips per pixel, 22.5 twips is 1.5 pixels, which rounds even to 2 and floors
// to 1. -7.5 twips is -0.5 pixels, which rounds to 0 but floors to -1, so the floor goes toward
// negative infinity, not toward zero.
TEST_F(Twips, WholePixelsRoundHalfToEvenAndTheFloorCountsThePixelTheTwipsFallIn) {
    struct Case {
        int tpp;
        double twips;
        int rounded, floored;
    } cases[] = {
        {15, 22.5, 2, 1},    {15, 37.5, 2, 2},   {15, -7.5, 0, -1}, {15, -22.5, -2, -2}, {15, 3930, 262, 262},
        {10, 135, 14, 13},   {10, 1905, 190, 190}, {6, 135, 22, 22}, {6, 255, 42, 42},   {12, 3930, 328, 327},
        {12, 2205, 184, 183}, {15, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.twips << " twips at " << c.tpp << " twips per pixel");
        // Both axes get the same size here, so the X and Y functions must give identical answers.
        SetTwipsPerPixel(c.tpp, c.tpp);
        EXPECT_EQ(TwipsToPixelsX(c.twips), c.rounded);
        EXPECT_EQ(TwipsToPixelsY(c.twips), c.rounded);
        EXPECT_EQ(TwipsToPixelsFloorX(c.twips), c.floored);
        EXPECT_EQ(TwipsToPixelsFloorY(c.twips), c.floored);
    }
}

TEST_F(Twips, EachAxisUsesItsOwnPixelSizeAndPixelsComeBackWhole) {
    // X uses 15 twips per pixel and Y uses 12, so the same twips give different pixel counts per
    // axis.
    SetTwipsPerPixel(15, 12);
    EXPECT_EQ(TwipsToPixelsX(30), 2);
    EXPECT_EQ(TwipsToPixelsY(30), 2);  // 2.5 pixels
    // 35 twips at 12 per pixel is about 2.92 pixels, which floors to 2.
    EXPECT_EQ(TwipsToPixelsFloorY(35), 2);
    EXPECT_DOUBLE_EQ(PixelsToTwipsX(1.5), 22.5);
    EXPECT_DOUBLE_EQ(PixelsToTwipsY(1.5), 18);
    EXPECT_DOUBLE_EQ(PixelsToTwipsY(-3), -36);
    // Whole pixels converted to twips and back come out unchanged, for both the rounding and the
    // floor conversions, including negative values and zero.
    for (int px : {-7, 0, 1, 447, 2184}) {
        SCOPED_TRACE(px);
        EXPECT_EQ(TwipsToPixelsX(PixelsToTwipsX(px)), px);
        EXPECT_EQ(TwipsToPixelsFloorY(PixelsToTwipsY(px)), px);
    }
}

// The &H text is read as one hex integer with red in the low byte, so &H8468AB gives red 0xAB,
// green 0x68 and blue 0x84. The prefix is case-insensitive, a trailing & is accepted, and non-hex
// digits throw Error. ToQRgb moves red to bits 16 to 23 and sets alpha to 0xFF.
TEST(Colours, ClassicBgrValues) {
    EXPECT_EQ(ParseHexColour("&H8468AB"), RGB(0xAB, 0x68, 0x84));
    EXPECT_EQ(ParseHexColour("&h8468ab&"), 0x8468ABu);
    EXPECT_EQ(FormatHexColour(RGB(0xAB, 0x68, 0x84)), "&H8468AB");
    EXPECT_EQ(ToQRgb(RGB(1, 2, 3)), 0xFF010203u);
    EXPECT_EQ(FromQRgb(0xFF010203u), RGB(1, 2, 3));
    EXPECT_THROW(ParseHexColour("&HXYZ"), Error);
}

// For each of the five charsets, every high byte that does not decode to the replacement character
// must encode back to that same byte. At least 100 of the 128 bytes must be defined, so a table
// that is nearly empty fails.
TEST(CodePages, EveryUpperCharacterRoundTrips) {
    for (int charset : {0, 204, 161, 177, 178}) {
        int defined = 0;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const std::string byte(1, static_cast<char>(b));
            const std::string utf8 = DecodeCodePage(byte, charset);
            if (utf8 == "\xEF\xBF\xBD") continue;  // a hole in the code page
            ++defined;
            EXPECT_EQ(EncodeCodePage(utf8, charset), byte) << "charset " << charset << " byte " << b;
        }
        EXPECT_GE(defined, 100) << charset;
    }
    EXPECT_EQ(DecodeCodePage("\x80", 0), "\xE2\x82\xAC");       // euro sign
    EXPECT_EQ(DecodeCodePage("\xC0", 204), "\xD0\x90");         // Cyrillic A
    EXPECT_EQ(DecodeCodePage("\xC1", 161), "\xCE\x91");         // Greek Alpha
    EXPECT_EQ(DecodeCodePage("\xE0", 177), "\xD7\x90");         // Hebrew alef
    EXPECT_EQ(DecodeCodePage("\xC7", 178), "\xD8\xA7");         // Arabic alef
    EXPECT_EQ(EncodeCodePage("a\xD0\x90z", 0), "a?z");          // not in CP1252
    // Plain ASCII passes through unchanged.
    EXPECT_EQ(DecodeCodePage("plain", 204), "plain");
}

// EncodeCodePageChecked returns nullopt as soon as one character cannot be written, and stores
// that character's UTF-8 in the out string. On success it returns the bytes and the string stays
// empty.
TEST(CodePages, TheCheckedEncoderRefusesWhatTheCodePageCannotWrite) {
    struct Case {
        const char* utf8;
        int charset;
        std::optional<std::string> bytes;
        const char* refused;
    };
    const Case cases[] = {
        {"plain", 204, "plain", ""},
        {"\xD0\x90\xD0\xB1", 204, "\xC0\xE1", ""},          // Cyrillic in CP1251
        {"a\xD0\x90z", 0, std::nullopt, "\xD0\x90"},           // Cyrillic in CP1252
        {"\xCE\x91 \xE2\x82\xAC", 161, "\xC1 \x80", ""},    // Greek and the euro in CP1253
        {"x\xEF\xBF\xBD", 161, std::nullopt, "\xEF\xBF\xBD"}, // a replacement character has no byte
        {"\xE4\xB8\xAD\xD0\x90", 204, std::nullopt, "\xE4\xB8\xAD"},  // the first refusal is named
        {"bad \xFF utf-8", 0, std::nullopt, "\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        // A fresh string for each case keeps a refusal from one case from showing up in the next.
        std::string refused;
        EXPECT_EQ(EncodeCodePageChecked(c.utf8, c.charset, &refused), c.bytes);
        EXPECT_EQ(refused, c.refused);
    }
}

// UnwritableCharacters lists each character the code page cannot hold once, in order of first
// appearance. Malformed UTF-8 sequences are reported as entries of their own, and empty input
// gives an empty list.
TEST(CodePages, EveryCharacterTheCodePageCannotWriteIsNamedOnce) {
    struct Case {
        const char* utf8;
        int charset;
        std::vector<std::string> refused;
    };
    const Case cases[] = {
        {"Stra\xC3\x9F" "e K\xC3\xB6ln", 0, {}},
        {"Stra\xC3\x9F" "e K\xC3\xB6ln", 204, {"\xC3\x9F", "\xC3\xB6"}},
        {"\xD0\x90\xD0\xB1\xD0\x90 \xD0\xB1", 0, {"\xD0\x90", "\xD0\xB1"}},  // repeated letters once
        {"Zo\xC3\xAB \xC3\x98rsted", 178, {"\xC3\x98"}},  // CP1256 holds the French letters, not this one
        {"a\xE4\xB8\xAD" "b\xEF\xBF\xBD", 161, {"\xE4\xB8\xAD", "\xEF\xBF\xBD"}},
        {"bad \xFF utf-8", 0, {"\xFF"}},
        {"\xC3" "A \xC0\x80 \xED\xA0\x80 \xE4\xB8", 0, {"\xC3" "A", "\xC0\x80", "\xED\xA0\x80", "\xE4\xB8"}},
        {"\xF0\x9F\x98\x80 \xD7\xA9\xD6\xB8 \xEF\xAC\xAA", 177, {"\xF0\x9F\x98\x80"}},  // a letter with its marks
        {"", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(UnwritableCharacters(c.utf8, c.charset), c.refused);
    }
}

// The check and the encoders say of each character of the Basic
// Multilingual Plane what iconv says of it alone, in every code page, and
// the encoder writes the bytes iconv writes.
TEST(CodePages, EachCharacterIsWritableExactlyWhereIconvWritesIt) {
    // Mismatches are capped at five per code page so that a broken table cannot flood the output.
    for (int charset : {0, 204, 161, 177, 178}) {
        SCOPED_TRACE(CodePageName(charset));
        iconv_t cd = iconv_open(CodePageName(charset), "UTF-8");
        ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
        int differ = 0;
        // Surrogate code points are skipped because they are not characters and have no UTF-8 form
        // of their own.
        for (char32_t cp = 0x80; cp < 0x10000 && differ < 5; ++cp) {
            if (cp >= 0xD800 && cp < 0xE000) continue;
            const std::string c = QString::fromUcs4(&cp, 1).toStdString();
            char out[8];
            char* in = const_cast<char*>(c.data());
            std::size_t inLeft = c.size(), outLeft = sizeof out;
            char* dst = out;
            // Resets iconv's conversion state so that what was written for the previous character
            // cannot affect this one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            bool writes = iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1);
            // The call with no input flushes any pending output. A failure there also counts as
            // iconv not writing the character.
            writes = writes && iconv(cd, nullptr, nullptr, &dst, &outLeft) != static_cast<std::size_t>(-1);
            const std::string bytes(out, static_cast<std::size_t>(dst - out));
            const bool refused = !UnwritableCharacters(c, charset).empty();
            // A failure is recorded when the check and iconv disagree on whether the character can
            // be written, or when both write it but with different bytes.
            if (refused == writes || (writes && EncodeCodePage(c, charset) != bytes)) {
                ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(cp) << (writes ? " is written" : " is not written")
                              << " by iconv";
                ++differ;
            }
        }
        iconv_close(cd);
    }
}

// The code page a desktop of the locale writes its 8-bit text in: locales
// need not be installed to be named.
TEST(CodePages, ALocaleNamePicksTheCodePageOfItsScript) {
    struct Case {
        const char* locale;
        int charset;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", 0},    {"fr_FR.utf8", 0},     {"en_US", 0},         {"C", 0},
        {"C.UTF-8", 0},        {"POSIX", 0},          {"", 0},              {"tr_TR.UTF-8", 0},
        {"ru_RU.UTF-8", 204},  {"uk_UA.UTF-8", 204},  {"bg_BG", 204},       {"be_BY.UTF-8", 204},
        {"sr_RS", 204},        {"sr_RS@latin", 0},    {"uz_UZ@cyrillic", 204}, {"kk_KZ.UTF-8", 204},
        {"el_GR.UTF-8", 161},  {"el_CY", 161},        {"he_IL.UTF-8", 177}, {"iw_IL", 177},
        {"ar_EG.UTF-8", 178},  {"ar_SA", 178},        {"fa_IR.UTF-8", 178}, {"ur_PK", 178},
        {"ja_JP.UTF-8", 0},    {"russian", 0},
    };
    // The charset is chosen from the language and the @ modifier. sr_RS gives 204 but sr_RS@latin
    // gives 0, and an unknown name such as "russian" falls back to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(CharsetOfLocale(c.locale), c.charset);
    }
}

// The machine's code page comes from the locale variables in the order the
// C library reads them for characters, once: a variable changed later does
// not change what the program writes and reads.
TEST(CodePages, TheMachinesLocaleIsLcAllThenLcCtypeThenLangTakenOnce) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    // setenv changes the whole process, so the original values are saved here and put back at the
    // end.
    std::vector<Saved> saved;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(name);
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    struct Case {
        const char *all, *ctype, *lang;
        int charset;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, 0},
        {nullptr, nullptr, "ru_RU.UTF-8", 204},
        {nullptr, "el_GR.UTF-8", "ru_RU.UTF-8", 161},
        {"he_IL.UTF-8", "el_GR.UTF-8", "ru_RU.UTF-8", 177},
        {"", "", "ar_EG.UTF-8", 178},  // empty variables count as unset
        {"de_DE.UTF-8", nullptr, "ru_RU.UTF-8", 0},
    };
    auto set = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.all ? c.all : "-") + " " + (c.ctype ? c.ctype : "-") + " " + (c.lang ? c.lang : "-"));
        set("LC_ALL", c.all);
        set("LC_CTYPE", c.ctype);
        set("LANG", c.lang);
        // SetLocaleForCharset("") reads the environment at this point. The next check confirms
        // that a later change to LC_ALL leaves LocaleCharset unchanged.
        SetLocaleForCharset("");
        EXPECT_EQ(LocaleCharset(), c.charset);
        set("LC_ALL", "ru_RU.UTF-8");
        EXPECT_EQ(LocaleCharset(), c.charset);
    }
    // When a locale name is passed, it is used instead of the environment.
    SetLocaleForCharset("el_GR.UTF-8");
    EXPECT_EQ(LocaleCharset(), 161);
    for (const Saved& s : saved) set(s.name, s.value ? s.value->c_str() : nullptr);
    // Reads the restored environment again so that later tests get the machine's own charset back.
    SetLocaleForCharset("");
}

// Passing 0 as the second argument selects the forward transform, whose sign the comment on the
// imaginary-part check relies on.
TEST(Transform, SineLandsInItsBinAndEnergyIsKept) {
    // 10 Hz at 128 samples per second over 256 points: bin 20 of 0.5 Hz.
    std::vector<float> re(256), im(256, 0.0f), outRe(256), outIm(256);
    for (int n = 0; n < 256; ++n) re[n] = static_cast<float>(std::sin(2 * std::numbers::pi * 10.0 * n / 128.0));
    const std::vector<float> inCopy = re;
    fft_float(256, 0, re.data(), im.data(), outRe.data(), outIm.data());
    // The transform writes only to the output arrays and must leave the input unchanged.
    EXPECT_EQ(re, inCopy);
    int peak = 0;
    double timeEnergy = 0, freqEnergy = 0;
    for (int k = 0; k < 256; ++k) {
        const double m = std::hypot(outRe[k], outIm[k]);
        if (m > std::hypot(outRe[peak], outIm[peak])) peak = k;
        freqEnergy += m * m;
        timeEnergy += static_cast<double>(re[k]) * re[k];
    }
    // A real sine puts equal magnitudes in bin 20 and its mirror bin 256 - 20 = 236, so either one
    // can be the peak.
    EXPECT_TRUE(peak == 20 || peak == 236);
    EXPECT_NEAR(std::hypot(outRe[20], outIm[20]), 128.0, 1e-3);
    EXPECT_NEAR(outIm[20], -128.0, 1e-3);  // a sine: X[k] = -i N/2 for the forward sign
    // Parseval's relation: 256 samples of a unit sine hold 128 in energy, the two bins of
    // magnitude 128 hold 2 * 128² = 32768, and 32768 / 256 = 128.
    EXPECT_NEAR(timeEnergy, freqEnergy / 256.0, 1e-3);
}

// Compares selected bins, including 0 and the middle bin 128, with the direct sum of
// x[n]·e^(−2πikn/256) computed in double precision. The tolerance allows for single-precision
// rounding.
TEST(Transform, MatchesTheDefinitionOnAnArbitraryInput) {
    std::vector<float> re(256), im(256), outRe(256), outIm(256);
    for (int n = 0; n < 256; ++n) {
        re[n] = static_cast<float>((n * 37) % 17 - 8);
        im[n] = static_cast<float>((n * 11) % 5 - 2);
    }
    fft_float(256, 0, re.data(), im.data(), outRe.data(), outIm.data());
    for (int k : {0, 1, 77, 128, 255}) {
        std::complex<double> x = 0;
        for (int n = 0; n < 256; ++n)
            x += std::complex<double>(re[n], im[n]) * std::polar(1.0, -2 * std::numbers::pi * k * n / 256.0);
        EXPECT_NEAR(outRe[k], x.real(), 1e-2) << k;
        EXPECT_NEAR(outIm[k], x.imag(), 1e-2) << k;
    }
}

// open refuses any name that contains a path, whether relative or absolute, and the library stays
// closed. Only a bare file name opens.
TEST(SharedLibraries, BareNamesOnly) {
    SharedLibrary lib;
    EXPECT_FALSE(lib.open("./libm.so.6"));
    EXPECT_FALSE(lib.open("/lib/x86_64-linux-gnu/libm.so.6"));
    EXPECT_FALSE(lib.isOpen());
    ASSERT_TRUE(lib.open("libm.so.6")) << lib.lastError();
    auto cosine = reinterpret_cast<double (*)(double)>(lib.symbol("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    // A missing symbol returns nullptr rather than throwing.
    EXPECT_EQ(lib.symbol("no_such_entry_point"), nullptr);
    EXPECT_FALSE(lib.open("libno-such-library-here.so"));
    // A failed open leaves a non-empty message in lastError.
    EXPECT_FALSE(lib.lastError().empty());
}
