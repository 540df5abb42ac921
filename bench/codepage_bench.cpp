// The save's check of the session report's texts against the code page of a
// Western locale (CP1252), on a box as full as it may be (as many characters
// as the file takes bytes of one value, 1 MiB), beside a plain encode of the
// same text in the same run: a box of one letter the page writes throughout,
// one of a refused letter, one of every refused character of three bytes in
// turn, and the save's whole refusal of two such boxes. Goal: a box is
// checked in well under 100 ms; the figures are printed after the run.
#include <benchmark/benchmark.h>

#include "manual_timing.h"

#include <array>
#include <cstdio>
#include <string>

#include "app/reports/document_window.h"
#include "app/reports/frm_report.h"
#include "app/session/session_document.h"
#include "fixtures/qt_app.h"
#include "platform/codepage.h"
#include "platform/valuefile.h"

namespace {

constexpr std::size_t kBoxCharacters = platform::kMaxValueBytes;
constexpr int kWestern = 0;

enum Text { WritableLetter, OneLetter, EveryCharacter, kTexts };
const char* const kTextNames[] = {"one letter it writes", "one refused letter", "every refused character"};

// Code point to UTF-8, for code points of two and three bytes.
std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    s += static_cast<char>(0x80 | (c & 0x3F));
    return s;
}

const std::string& BoxText(int text) {
    static const std::array<std::string, kTexts> texts = [] {
        std::string writable, letter, every;
        for (std::size_t n = 0; n < kBoxCharacters; ++n) writable += Utf8(U'\u00E9');  // é
        for (std::size_t n = 0; n < kBoxCharacters; ++n) letter += Utf8(U'\u0416');  // Ж
        // The three-byte characters from U+0800 on, surrogates passed over,
        // round and round: more distinct characters than a box can hold.
        char32_t c = 0x800;
        for (std::size_t n = 0; n < kBoxCharacters; ++n) {
            every += Utf8(c);
            if (++c == 0xD800) c = 0xE000;
            if (c == 0xFFFE) c = 0x800;
        }
        return std::array<std::string, kTexts>{writable, letter, every};
    }();
    return texts[text];
}

using benchtiming::Mean;
using benchtiming::timed;
Mean checkMean[kTexts], encodeMean[kTexts], refusalMean;

// Times `work` on the box of the benchmark's text, into that text's mean.
template <typename Work>
void TimeOnAFullBox(benchmark::State& state, Mean (&means)[kTexts], Work work) {
    const int text = static_cast<int>(state.range(0));
    const std::string& box = BoxText(text);
    for (auto _ : state) {
        std::size_t size = 0;
        const double s = timed([&] { size = work(box); });
        benchmark::DoNotOptimize(size);
        state.SetIterationTime(s);
        means[text].seconds += s;
        ++means[text].runs;
    }
}

void CheckAFullBox(benchmark::State& state) {
    TimeOnAFullBox(state, checkMean, [](const std::string& box) { return platform::UnwritableCharacters(box, kWestern).size(); });
}
BENCHMARK(CheckAFullBox)->Arg(WritableLetter)->Arg(OneLetter)->Arg(EveryCharacter)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void EncodeAFullBox(benchmark::State& state) {
    TimeOnAFullBox(state, encodeMean, [](const std::string& box) { return platform::EncodeCodePage(box, kWestern).size(); });
}
BENCHMARK(EncodeAFullBox)->Arg(WritableLetter)->Arg(OneLetter)->Arg(EveryCharacter)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// What the save runs before its dialog: every box of the report window
// checked and the refusal worded, two of them full.
void RefuseTwoFullBoxes(benchmark::State& state) {
    fixtures::EnsureQtApp();
    platform::SetLocaleForCharset("en_US.UTF-8");
    FrmReport& f = frmReport();
    f.tbSD(session::kDocumentRemarks).SetText(QString::fromStdString(BoxText(OneLetter)));
    f.tbSD(session::kDocumentSummary).SetText(QString::fromStdString(BoxText(EveryCharacter)));
    for (auto _ : state) {
        std::string refusal;
        const double s = timed([&] { refusal = reports::UnwritableDocumentTexts(); });
        if (refusal.empty()) {
            state.SkipWithError("nothing was refused");
            break;
        }
        state.SetIterationTime(s);
        refusalMean.seconds += s;
        ++refusalMean.runs;
    }
    platform::SetLocaleForCharset("");
}
BENCHMARK(RefuseTwoFullBoxes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    if (!benchtiming::RunBenchmarksOffscreen(argc, argv)) return 1;
    for (int text = 0; text < kTexts; ++text)
        if (checkMean[text].runs && encodeMean[text].runs)
            std::printf("full box of %s: check %.1f ms, plain encode %.1f ms (goal: check well under 100 ms)\n",
                        kTextNames[text], checkMean[text].value() * 1e3, encodeMean[text].value() * 1e3);
    if (refusalMean.runs)
        std::printf("the save's refusal of two such boxes: %.1f ms\n", refusalMean.value() * 1e3);
    return 0;
}
