// One page of the spectrogram of a one-hour recording drawn offscreen by the
// window's routine (frame and tracks), in milliseconds per page (goal: under
// 50). Args: tracks per page (3 draws the most rows), colour mode (1 grey,
// 2 chart), and 0 for the window's page (448 x 634 px) or 1 for the page as
// printed (A4 width, about 794 x 1123 px).
// Then what a click on a page button costs in the shown window: the
// handler's whole work (the tool reset's drawing, the page label and the
// page drawn again), offscreen, painting to the screen left out.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/evaluation/frm_spectrogram.h"
#include "app/evaluation/spectrogram_drawing.h"
#include "app/evaluation/evaluation.h"
#include "app/evaluation/state/spectrogram.h"
#include "app/commands/apply_language.h"
#include "app/session/state.h"
#include "app/look/skin_table.h"
#include "platform/forms/toolkit.h"
#include "session_ui/load_save_env.h"
#include "fixtures/qt_app.h"

namespace {

constexpr int kHour = 3600;

struct Recording {
    std::unique_ptr<session::BlockSpectrumTable> a = std::make_unique<session::BlockSpectrumTable>();
    std::unique_ptr<session::BlockSpectrumTable> b = std::make_unique<session::BlockSpectrumTable>();
    Recording() {
        // Peaks that wander with the seconds over a low floor, as alpha does.
        for (int s = 1; s <= kHour; ++s)
            for (int c = 1; c <= session::kVectorColumns; ++c) {
                const double centre = 80 + 10 * std::sin(s / 60.0);
                const double v = 40 + 400 * std::exp(-std::pow((c - centre) / 4.0, 2));
                (*a)(s, c) = static_cast<std::int16_t>(v);
                (*b)(s, c) = static_cast<std::int16_t>(v * 0.8);
            }
    }
};

evaluation::SpectrogramSource Source(const Recording& rec, int mode) {
    evaluation::SpectrogramSource src;
    src.sessionSeconds = kHour;
    src.channelA = rec.a.get();
    src.channelB = rec.b.get();
    src.filePath = "/data/Sessions/one-hour.zrd";
    src.dateText = "12.03.2024";
    src.timeText = "10:15";
    src.chart = evaluation::SpectrogramColourChart();
    src.threshold = mode == 2 ? 1251 : 600;
    src.text = [](int n) { return QStringLiteral("text %1").arg(n); };
    return src;
}

void BM_SpectrogramPage(benchmark::State& state) {
    fixtures::EnsureQtApp();
    static const Recording rec;
    const int tracks = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    const bool printed = state.range(2) != 0;
    const evaluation::SpectrogramSource src = Source(rec, mode);
    evaluation::SpectrogramView view;
    view.TracksPerPage = tracks;
    view.ColourMode = mode;
    view.PageNumber = 2;
    platform::PictureSurface page(448, 634);
    page.SetBackColor(0xFFFFFF);
    page.SetAutoRedraw(true);
    view.TrackHeight = evaluation::TrackHeightOf(evaluation::PageOf(page, src));
    for (auto _ : state) {
        if (printed) {
            benchmark::DoNotOptimize(evaluation::DrawSpectrogramPrintPage(view, src, 11906, 1.4142135623730951));
        } else {
            evaluation::DrawSpectrogramPage(page, view, src);
            benchmark::DoNotOptimize(page.Image().constBits());
        }
    }
    state.SetLabel(printed ? "printed page" : "window page");
}

// Next and previous in turn over the middle of the hour, in the window's
// default size and both colour modes.
void BM_PageButtonClick(benchmark::State& state) {
    fixtures::EnsureQtApp();
    look::FillSkinTable();
    static const Recording rec;
    Session.SessionSeconds = kHour;
    Session.SessionFilePath = "/data/Sessions/one-hour.zrd";
    for (int s = 1; s <= kHour; ++s)
        for (int c = 1; c <= session::kVectorColumns; ++c) {
            Session.BlockSpectraA(s, c) = (*rec.a)(s, c);
            Session.BlockSpectraB(s, c) = (*rec.b)(s, c);
        }
    Session.LangText = loadsave_test::ShippedTexts();
    commands::ApplySpectrogramTexts();
    evaluation::ApplySpectrogramKnobSetting();
    FrmSpectrogram& w = frmSpectrogram();
    w.View.ColourMode = static_cast<int>(state.range(0));
    w.View.TracksPerPage = 3;
    w.timDrawSG_Timer();
    w.Show();
    platform::DoEvents();
    w.View.PageNumber = 3;
    int button = 2;
    for (auto _ : state) {
        w.picPg_Click(button);
        button = button == 2 ? 1 : 2;
        benchmark::DoNotOptimize(w.picSG.Image().constBits());
    }
    state.SetLabel(QStringLiteral("%1 x %2 px, page %3 of %4")
                       .arg(w.picSG.widthPx()).arg(w.picSG.heightPx()).arg(w.View.PageNumber).arg(w.PageCount())
                       .toStdString());
    w.Hide();
}

}  // namespace

BENCHMARK(BM_PageButtonClick)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SpectrogramPage)
    ->ArgsProduct({{1, 2, 3}, {1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
