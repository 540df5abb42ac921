// The value reader on any bytes, reading a sequence of forms the input picks:
// every value it returns is one the program can hold and write back, every
// refusal carries a known number and names the line it gives.
#include <charconv>
#include <cmath>
#include <string>

#include "fuzz_input.h"
#include "platform/errors.h"
#include "platform/valuefile.h"

namespace {

template <typename T>
void CheckNumberText(T v, const std::string& text) {
    fuzz::Check(std::isfinite(v), "a non-finite value was read");
    // What the writer makes of the value must read back to the same text.
    T back{};
    const auto r = std::from_chars(text.data(), text.data() + text.size(), back);
    if (!(r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(back)))
        fuzz::Fail("written text does not read back: " + text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte gives the length of the form cycle, the next bytes the
    // forms; the rest is the file.
    const std::size_t cycle = 1 + data[0] % 8;
    if (size < 1 + cycle) return 0;
    const std::uint8_t* forms = data + 1;
    const std::string& path = fuzz::WriteInput(data + 1 + cycle, size - 1 - cycle);

    platform::ValueReader r(path);
    int lastLine = r.line();
    // Every read but the two probes takes at least one byte.
    const std::size_t reads = 2 * size + 16;
    for (std::size_t i = 0; i < reads; ++i) {
        try {
            switch (forms[i % cycle] % 8) {
            case 0: fuzz::Check(r.readString().size() <= platform::kMaxValueBytes, "string past the limit"); break;
            case 1: r.readInt16(); break;
            case 2: r.readInt32(); break;
            case 3: {
                const float v = r.readSingle();
                CheckNumberText(v, platform::FormatSingle(v));
                break;
            }
            case 4: {
                const double v = r.readDouble();
                CheckNumberText(v, platform::FormatDouble(v));
                break;
            }
            case 5: r.readBool(); break;
            case 6: fuzz::Check(r.readAny().size() <= platform::kMaxValueBytes + 2, "value past the limit"); break;
            case 7:
                r.nextIsString();
                if (r.atEnd()) return 0;
                break;
            }
        } catch (const platform::Error& e) {
            const int n = e.number();
            if (n != platform::ErrOverflow && n != platform::ErrTypeMismatch && n != platform::ErrPastEndOfFile)
                fuzz::Fail("unexpected error number " + std::to_string(n));
            if (!fuzz::NamesLine(e.what(), r.line()))
                fuzz::Fail("message does not name line " + std::to_string(r.line()) + ": " + e.what());
            fuzz::Check(r.line() >= lastLine, "the line went back");
            return 0;
        }
        fuzz::Check(r.line() >= lastLine, "the line went back");
        lastLine = r.line();
    }
    return 0;
}
