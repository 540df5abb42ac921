#pragma once
// Number conversions with the classic semantics: rounding half to even on
// every assignment of a fraction to an integer, overflow as error 6, and
// colours held as &HBBGGRR.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Half to even, like the classic CInt/CLng; throws Error(ErrOverflow) when the
// rounded value does not fit (or the value is NaN).
std::int16_t CInt(double v);
std::int32_t CLng(double v);
// Half to even without a range check, for intermediate values.
double RoundHalfEven(double v);
// Integer division a \ b: both operands rounded half to even, then truncated.
std::int32_t IntDiv(double a, double b);

// A colour value as the classic platform keeps it: red in the low byte.
constexpr std::uint32_t RGB(int r, int g, int b) {
    return static_cast<std::uint32_t>(r & 0xFF) | (static_cast<std::uint32_t>(g & 0xFF) << 8) |
           (static_cast<std::uint32_t>(b & 0xFF) << 16);
}
constexpr int RedOf(std::uint32_t c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
// 0xAARRGGBB as Qt's QRgb wants it (opaque).
constexpr std::uint32_t ToQRgb(std::uint32_t c) {
    return 0xFF000000u | (static_cast<std::uint32_t>(RedOf(c)) << 16) |
           (static_cast<std::uint32_t>(GreenOf(c)) << 8) | static_cast<std::uint32_t>(BlueOf(c));
}
constexpr std::uint32_t FromQRgb(std::uint32_t q) {
    return RGB(static_cast<int>((q >> 16) & 0xFF), static_cast<int>((q >> 8) & 0xFF), static_cast<int>(q & 0xFF));
}
// "&H8468AB" (also "&H8468AB&" and lower case) to a colour value; throws
// Error(ErrTypeMismatch) on anything else.
std::uint32_t ParseHexColour(std::string_view text);
std::string FormatHexColour(std::uint32_t c);

// Twips: 1440 per inch. The pixel sizes are read once at start-up from the
// screen (15 at 96 dpi until then).
constexpr int TwipsPerInch = 1440;
int TwipsPerPixelX();
int TwipsPerPixelY();
void SetTwipsPerPixel(int x, int y);

// Twips to whole pixels with the screen's twips per pixel, rounded half to
// even as every other rounding of the program; and pixels (whole or not) to
// twips.
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
double PixelsToTwipsX(double px);
double PixelsToTwipsY(double px);
// Twips to the pixel they fall in (rounded down), for a drawing that counts
// whole pixels from its edge.
int TwipsToPixelsFloorX(double twips);
int TwipsToPixelsFloorY(double twips);

}  // namespace platform
