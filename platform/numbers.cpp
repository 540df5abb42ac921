/*
 * Implements the classic number conversions: half-to-even rounding, narrowing that is
 * range-checked and throws on overflow, colour values read from and written as hex text, and
 * twips-to-pixel scaling. The scaling uses a process-wide pair of twips-per-pixel values that
 * SetTwipsPerPixel replaces.
 */
#include "platform/numbers.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/errors.h"

namespace platform {

double RoundHalfEven(double v) {
    // nearbyint follows the current rounding mode, which the program never
    // changes from round-to-nearest-even; std::round would round half away.
    return std::nearbyint(v);
}

namespace {
template <typename T>
T roundChecked(double v, const char* name) {
    const double r = RoundHalfEven(v);
    // The negated test also catches NaN, whose comparisons are all false, so NaN throws as well;
    // CInt(32767.5) rounds to the even 32768 and throws, while CInt(2.5) gives 2.
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
          r <= static_cast<double>(std::numeric_limits<T>::max()))) {
        throw Error(ErrOverflow, std::string("Overflow converting to ") + name);
    }
    return static_cast<T>(r);
}
}  // namespace

std::int16_t CInt(double v) { return roundChecked<std::int16_t>(v, "a 16-bit integer"); }
std::int32_t CLng(double v) { return roundChecked<std::int32_t>(v, "a 32-bit integer"); }

std::int32_t IntDiv(double a, double b) {
    const std::int32_t x = CLng(a);
    const std::int32_t y = CLng(b);
    // The test is on the rounded divisor, so IntDiv(7, 0.4) rounds 0.4 to 0 and throws; IntDiv(-7,
    // 2) gives -3, because integer division truncates toward zero.
    if (y == 0) throw Error(11, "Division by zero");
    return x / y;
}

std::uint32_t ParseHexColour(std::string_view t) {
    if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h')) t.remove_prefix(2);
    if (!t.empty() && t.back() == '&') t.remove_suffix(1);
    if (t.empty() || t.size() > 8) throw Error(ErrTypeMismatch, "Not a colour value");
    std::uint32_t v = 0;
    for (char c : t) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else throw Error(ErrTypeMismatch, "Not a colour value");
        v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    // Eight digits are accepted but only the low 24 bits are kept, so "&HFF8468AB" gives 0x8468AB;
    // "&H&" is left empty after trimming and throws.
    return v & 0xFFFFFFu;
}

std::string FormatHexColour(std::uint32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "&H%X", c & 0xFFFFFFu);
    return buf;
}

namespace {
int gTwipsX = 15;
int gTwipsY = 15;
}  // namespace

int TwipsPerPixelX() { return gTwipsX; }
int TwipsPerPixelY() { return gTwipsY; }
void SetTwipsPerPixel(int x, int y) {
    // A non-positive value falls back to 15, so the conversions below never divide by zero or by a
    // negative size.
    gTwipsX = x > 0 ? x : 15;
    gTwipsY = y > 0 ? y : 15;
}

int TwipsToPixelsX(double twips) { return static_cast<int>(RoundHalfEven(twips / gTwipsX)); }
int TwipsToPixelsY(double twips) { return static_cast<int>(RoundHalfEven(twips / gTwipsY)); }
double PixelsToTwipsX(double px) { return px * gTwipsX; }
double PixelsToTwipsY(double px) { return px * gTwipsY; }
int TwipsToPixelsFloorX(double twips) { return static_cast<int>(std::floor(twips / gTwipsX)); }
int TwipsToPixelsFloorY(double twips) { return static_cast<int>(std::floor(twips / gTwipsY)); }

}  // namespace platform
