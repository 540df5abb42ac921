// Drawing one panel-second on a 600 x 300 picture (bars, a trace, grid lines
// and labels) with the picture surface and, for the same work, with QPainter
// on a QImage; and eight such pictures drawn and shown with one yield.
// Goals: the surface no slower than QPainter; eight pictures drawn and shown
// in under 3 ms on an X server (run under Xvfb with QT_QPA_PLATFORM=xcb for
// that figure; offscreen it measures the drawing and the paint only).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/picture_surface.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/toolkit.h"

using namespace platform;

namespace {

constexpr int kW = 600, kH = 300;
constexpr int kBars = 64, kTrace = 256, kGrid = 10, kLabels = 12;

double BarValue(int tick, int i) { return 10 + std::fmod(i * 37.0 + tick * 11.0, 85.0); }
double TraceValue(int tick, int i) { return 50 + 40 * std::sin((i + tick) * 0.11); }

// The panel in the program's own terms: a user scale of 256 x 100 with y up.
void DrawSurface(PictureSurface& s, int tick) {
    s.Cls();
    for (int g = 1; g < kGrid; ++g) s.Line(0, g * 10.0, 256, g * 10.0, 0xC0C0C0);
    for (int i = 0; i < kBars; ++i) s.Line(i * 4.0, 0, i * 4.0 + 3, BarValue(tick, i), 0x00A000, LineShape::FilledBox);
    s.SetCurrentX(0);
    s.SetCurrentY(TraceValue(tick, 0));
    for (int i = 1; i < kTrace; ++i) s.LineTo(i, TraceValue(tick, i), 0x0000FF);
    for (int l = 0; l < kLabels; ++l) {
        const QString text = PrintNumber(l * 2.5);
        s.SetCurrentX(256 - s.TextWidth(text) - 2);
        s.SetCurrentY(100 - l * 8.0);
        s.Print(text);
    }
}

void DrawPainter(QImage& img, const QFont& font, int tick) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.fillRect(img.rect(), QColor(0xF0, 0xF0, 0xF0));
    const double kx = kW / 256.0, ky = kH / 100.0;
    auto X = [&](double x) { return static_cast<int>(std::lround(x * kx)); };
    auto Y = [&](double y) { return static_cast<int>(std::lround((100 - y) * ky)); };
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    for (int g = 1; g < kGrid; ++g) p.drawLine(X(0), Y(g * 10.0), X(256), Y(g * 10.0));
    for (int i = 0; i < kBars; ++i) {
        const int l = X(i * 4.0), r = X(i * 4.0 + 3), t = Y(BarValue(tick, i)), b = Y(0);
        p.fillRect(QRect(QPoint(l, std::min(t, b)), QPoint(r, std::max(t, b))), QColor(0, 0xA0, 0));
    }
    p.setPen(QColor(0xFF, 0, 0));
    for (int i = 1; i < kTrace; ++i)
        p.drawLine(X(i - 1), Y(TraceValue(tick, i - 1)), X(i), Y(TraceValue(tick, i)));
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetrics fm(font);
    for (int l = 0; l < kLabels; ++l) {
        const QString text = PrintNumber(l * 2.5);
        const int x = X(256) - fm.horizontalAdvance(text) - 2;
        p.drawText(QPoint(x, Y(100 - l * 8.0) + fm.ascent()), text);
    }
}

void PanelSurface(benchmark::State& state) {
    PictureSurface s(kW, kH);
    s.SetAutoRedraw(true);
    s.Scale(0, 100, 256, 0);
    int tick = 0;
    for (auto _ : state) {
        DrawSurface(s, ++tick);
        benchmark::DoNotOptimize(s.Image().constBits());
    }
}
BENCHMARK(PanelSurface)->Unit(benchmark::kMicrosecond);

void PanelQPainter(benchmark::State& state) {
    QImage img(kW, kH, QImage::Format_RGB32);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPixelSize(11);
    int tick = 0;
    for (auto _ : state) {
        DrawPainter(img, font, ++tick);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(PanelQPainter)->Unit(benchmark::kMicrosecond);

// On an X server, waits until it has processed every request sent so far,
// so that "shown" means on the screen, not only queued for it.
void SyncWithServer() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    xcb_connection_t* c = x11->connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Eight pictures of the desk, drawn and shown: one yield paints them all.
void EightPicturesShown(benchmark::State& state) {
    Form form;
    form.setGeometry(0, 0, 3 * kW + 40, 3 * kH + 40);
    std::vector<std::unique_ptr<PictureBox>> pics;
    for (int i = 0; i < 8; ++i) {
        auto pic = std::make_unique<PictureBox>(&form);
        pic->setGeometry(10 + (i % 3) * (kW + 10), 10 + (i / 3) * (kH + 10), kW, kH);
        pic->SetAutoRedraw(true);
        pic->Scale(0, 100, 256, 0);
        pics.push_back(std::move(pic));
    }
    form.Show();
    for (int i = 0; i < 20; ++i) DoEvents();
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (auto& pic : pics) DrawSurface(*pic, tick);
        DoEvents();
        SyncWithServer();
    }
}
BENCHMARK(EightPicturesShown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    ConfigureDisplayPlatform();
    QApplication app(argc, argv);
    InitializeToolkit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
