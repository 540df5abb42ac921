// The per-second sequence with all four panels of both channels drawn at the
// design layout, offscreen, in seconds drawn per second (goal: 500, every
// panel of a second in under 2 ms), beside plain QPainter on QImages doing
// the same drawing (the same pictures, lines, fills and texts) in the same
// run. Arg: the waterfall depth of both panels (5 from the default knobs,
// 19 the deepest).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/panels/panel_common.h"
#include "panels/panels_env.h"

namespace {

using panels_test::PictureBox;

// The panels inside the main window at the default layout, shown (offscreen
// unless BENCH_HIDDEN is set), with a recording of two minutes.
void TheDesk() {
    // The desk is built once per process: both benchmarks call TheDesk, and the second reuses the
    // window, the layout and the recording that the first one made.
    static bool made = false;
    if (made) return;
    made = true;
    fixtures::EnsureQtApp();
    ResetProgramState();
    panels_test::SetPanelValues();
    FrmMain& f = frmMain();
    const shell::LayoutTable layout = shell::DefaultLayout();
    // The main window takes its size from entry 10 of the default layout table, made smaller by
    // fixed amounts. Entries 0 to 3 of the same table place the four module frames, one per index
    // m.
    f.Move(0, 0, layout[10].Width - 360, layout[10].Height - 900);
    for (int m = 0; m < 4; ++m) {
        const auto& r = layout[static_cast<std::size_t>(m)];
        f.picModule(m).Move(r.Left, r.Top, r.Width, r.Height);
        f.LayoutModuleFrame(m);
        f.picModule(m).SetVisible(true);
    }
    // Any value of BENCH_HIDDEN keeps the window unshown, even an empty one, because getenv still
    // returns a pointer for it.
    if (!std::getenv("BENCH_HIDDEN")) f.Show();
    for (int m = 0; m < 4; ++m) panels::LayoutModuleContents(m, false);
    // The recording is 120 seconds long, and both loops keep their second between 3 and 118,
    // inside it.
    panels_test::LoadSines(120);
    panels::DrawFrequencyScale(0);
}

// Both channels' four panels are drawn by one RunSecondChain call per iteration, so each iteration
// is one second of the replay at the waterfall depth given as the argument.
void BM_SecondSequenceAllPanels(benchmark::State& state) {
    TheDesk();
    // A chained assignment gives the spectrum and coherence waterfalls the same depth.
    Analysis.SpectrumWaterfallDepth = Analysis.GcWaterfallDepth = static_cast<std::int16_t>(state.range(0));
    int s = 3;
    for (auto _ : state) {
        // ReplayPos and CurrentSecond are both set to s before the chain runs for that second.
        Session.ReplayPos = Session.CurrentSecond = s;
        panels::RunSecondChain(false, s);
        // s goes 3, 4, …, 118 and then starts again at 3, so a long run keeps drawing 116
        // different seconds.
        s = s >= 118 ? 3 : s + 1;
    }
    // Items per second here is seconds drawn per second, the figure that is set against the goal
    // of 500.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SecondSequenceAllPanels)->Arg(5)->Arg(19)->Unit(benchmark::kMicrosecond);

// The same pictures drawn with QPainter: per channel the trace, the spectrum
// layers with the front polygon, the coherence frames with grid, labels and
// front polygon, and the history grid with two curves.
void BM_QPainterSameDrawing(benchmark::State& state) {
    TheDesk();
    const int depth = static_cast<int>(state.range(0));
    panels::PanelControls& p = panels::Panels();
    struct Pic {
        QImage img;
    };
    // Each image takes the pixel size of the panel box it stands in for. All of them are made
    // before the loop, so only the drawing is timed.
    auto make = [](const PictureBox* pic) { return QImage(pic->widthPx(), pic->heightPx(), QImage::Format_RGB32); };
    std::vector<QImage> traces{make(p.picIA), make(p.picIB)}, spectra{make(p.picSA), make(p.picSB)},
        coherence{make(p.picGCA), make(p.picGCB)}, history{make(p.picHisA), make(p.picHisB)};
    const QColor back(8, 18, 42), grid(0x23, 0x35, 0x89), line(255, 255, 255), fill(0xB3, 0x7A, 0xFA);
    int s = 3;
    for (auto _ : state) {
        Session.CurrentSecond = s;
        // RunSecondAnalysis fills the rings and the smoothed table for second s without the
        // panels' drawing, so both benchmarks draw the same data.
        panels::RunSecondAnalysis();
        for (int ch = 0; ch < 2; ++ch) {
            {  // trace
                QImage& img = traces[static_cast<std::size_t>(ch)];
                img.fill(back);
                QPainter g(&img);
                const double w = img.width(), h = img.height();
                g.setPen(grid);
                for (double y : {0.5, 0.25, 0.75}) g.drawLine(QLineF(30, h * y, w, h * y));
                for (int j = 0; j <= 4; ++j) g.drawLine(QLineF(w - 15 - j * w / 4.4, 12, w - 15 - j * w / 4.4, h));
                g.drawText(2, 10, "+25uV");
                g.drawText(2, static_cast<int>(h / 2), "0");
                g.drawText(2, static_cast<int>(h - 20), "-25uV");
                for (int j = 0; j <= 4; ++j) g.drawText(static_cast<int>(w - 30 - j * w / 4.4), static_cast<int>(h - 2), "00:00");
                g.setPen(line);
                const auto& samples = ch == 0 ? Session.SampleA : Session.SampleB;
                for (int seg = 0; seg < 512; ++seg) {
                    // The trace walks back 512 samples from sample s*128, and each segment joins
                    // sample k to k-1. A sample of 25 sits h/4 above the midline, since y = h/2 -
                    // 25*h/100.
                    const int k = s * 128 - seg;
                    g.drawLine(QLineF(w - 15 - seg * (w - 45) / 512.0, h / 2 - samples[k] * h / 100,
                                      w - 15 - (seg + 1) * (w - 45) / 512.0, h / 2 - samples[k - 1] * h / 100));
                }
            }
            {  // spectrum
                QImage& img = spectra[static_cast<std::size_t>(ch)];
                img.fill(back);
                QPainter g(&img);
                // xs maps a width of 6250 units onto the image. ys spaces the 128 bins evenly up
                // the height.
                const double w = img.width(), h = img.height(), xs = w / 6250, ys = h / 128;
                const auto& ring = ch == 0 ? Analysis.AvgSpectrumRingA : Analysis.AvgSpectrumRingB;
                const int slot0 = ch == 0 ? Analysis.SpectrumRingSlotA : Analysis.SpectrumRingSlotB;
                g.setPen(grid);
                for (int b = 1; b <= 4; ++b) g.drawLine(QLineF(0, h * b / 5, w, h * b / 5));
                g.drawLine(QLineF(4519 * xs, 0, 4519 * xs, h));
                g.drawText(10, static_cast<int>(h - 2), "25uVrms");
                QPolygonF front;
                for (int k = 0; k <= depth; ++k) {
                    // Layers are drawn oldest first: k=0 has age depth and k=depth has age 0, so
                    // the newest layer is painted on top. Each age moves a layer 272 units to the
                    // right. With depth 5, the oldest layer is 1360 units across.
                    const int age = depth - k, slot = panels::RingSlot(slot0, age);
                    g.setPen(QColor(100 + 5 * k, 100, 200));
                    QPointF prev;
                    for (int j = 1; j <= 128; ++j) {
                        const QPointF pt((272.0 * age + ring(slot, j)) * xs + 2, h - (j - 1) * ys);
                        if (j > 1) g.drawLine(QLineF(prev, pt));
                        if (k == depth) front << pt;
                        prev = pt;
                    }
                }
                // Only the newest layer adds points to front. Closing it through (0,0) and (0,h)
                // fills the area between that layer and the left edge, with no outline.
                front << QPointF(0, 0) << QPointF(0, h);
                g.setPen(Qt::NoPen);
                g.setBrush(fill);
                g.drawPolygon(front);
            }
            {  // coherence
                QImage& img = coherence[static_cast<std::size_t>(ch)];
                img.fill(back);
                QPainter g(&img);
                const double w = img.width(), h = img.height(), v = h / 2000;
                const auto& ring = ch == 0 ? Analysis.GcRingA : Analysis.GcRingB;
                const int slot0 = ch == 0 ? Analysis.GcRingSlotA : Analysis.GcRingSlotB;
                // x falls as j rises. For j=53 it gives 55.998/52 − 0.30552 ≈ 0.771·w, and for
                // j=123 it gives 55.998/122 − 0.30552 ≈ 0.154·w.
                auto x = [&](int j) { return 55.998 * w / (j - 1) - 0.30552 * w; };
                g.setPen(grid);
                for (int k = 11; k <= 25; ++k) g.drawLine(QLineF((k - 10) * w / 14, 0, (k - 10) * w / 14, h - 13));
                for (int i = 12; i <= 24; ++i) g.drawText(static_cast<int>((i - 11) * w / 14), static_cast<int>(h - 2), "1.2");
                for (int i = 0; i <= 5; ++i) {
                    g.drawLine(QLineF(25, h - 13 - i * h / 7, w, h - 13 - i * h / 7));
                    g.drawText(2, static_cast<int>(h - 13 - i * h / 7), "100");
                }
                g.setPen(QPen(QColor(0x84, 0x82, 0xE8), 3));
                g.drawLine(QLineF(0.37 * w, 0, 0.37 * w, h - 13));
                g.drawLine(QLineF(0.64 * w, 0, 0.64 * w, h - 13));
                QPolygonF front;
                for (int k = 0; k <= depth; ++k) {
                    const int age = depth - k, slot = panels::RingSlot(slot0, age);
                    g.setPen(QPen(QColor(100 + 5 * k, 100, 200), 1));
                    // Segments run from j to j+1, up to bin 123. Only each segment's start point
                    // goes into front, so front holds bins 53 to 122.
                    for (int j = 53; j < 123; ++j) {
                        const QPointF a(x(j), h - 15 - (ring(slot, j) + age * 272.0) * v);
                        const QPointF b(x(j + 1), h - 15 - (ring(slot, j + 1) + age * 272.0) * v);
                        g.drawLine(QLineF(a, b));
                        if (k == depth) front << a;
                    }
                }
                // Two corners on the baseline h−13 close the front and give it a fill down to the
                // axis.
                front << QPointF(x(122), h - 13) << QPointF(x(53), h - 13);
                g.setPen(Qt::NoPen);
                g.setBrush(fill);
                g.drawPolygon(front);
            }
            {  // history
                QImage& img = history[static_cast<std::size_t>(ch)];
                img.fill(back);
                QPainter g(&img);
                // dx fits 60 seconds across the width, and gy fits 125 units into the height.
                const double w = img.width(), h = img.height(), dx = w / 60, gy = h / 125;
                const auto& table = ch == 0 ? Analysis.SmoothedMetricsA : Analysis.SmoothedMetricsB;
                g.setPen(grid);
                for (int i = 0; i <= 5; ++i) {
                    g.drawLine(QLineF(25, h - 13 - i * h / 7, w, h - 13 - i * h / 7));
                    g.drawText(2, static_cast<int>(h - 13 - i * h / 7), "100");
                }
                // A grid line is drawn every 5 seconds from 0 to s, at w−(s−t)·dx. Lines that
                // would fall left of x=20, over the labels, are skipped.
                for (int t = 0; t <= s; t += 5) {
                    const double xt = w - (s - t) * dx;
                    if (xt < 20) continue;
                    g.drawLine(QLineF(xt, 0, xt, h - 13));
                    g.drawText(static_cast<int>(xt - 14), static_cast<int>(h - 2), "00:00");
                }
                for (int row : {2, 5}) {
                    g.setPen(QPen(row == 2 ? QColor(0x84, 0x82, 0xE8) : QColor(0xE1, 0x4A, 0x47), 2));
                    // Each segment joins second s−i+1 to second s−i. At s=3 there is only i=1, one
                    // segment from second 3 to second 2. From s=60 on there are 58 segments.
                    for (int i = 1; i <= std::min(60, s) - 2; ++i)
                        g.drawLine(QLineF(w - i * dx, h - 15 - table(row, s - i + 1) * gy, w - (i + 1) * dx,
                                          h - 15 - table(row, s - i) * gy));
                }
            }
        }
        // Marking the first trace image as used keeps the drawing from being optimised away.
        benchmark::DoNotOptimize(traces[0].constBits());
        s = s >= 118 ? 3 : s + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
// This benchmark uses the same depth arguments as the panel benchmark, so the two sets of figures
// can be compared depth by depth.
BENCHMARK(BM_QPainterSameDrawing)->Arg(5)->Arg(19)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
