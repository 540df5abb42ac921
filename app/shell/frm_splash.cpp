#include "app/shell/frm_splash.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

#include "app/shell/frm_main.h"
#include "app/shell/shell.h"
#include "app/shell/state.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace {
using StartUpRoutine = void (*)();
constinit StartUpRoutine g_startUp = nullptr;
}  // namespace

void shell::SetStartUpRoutine(void (*routine)()) { g_startUp = routine; }

namespace shell {

QImage SplashArtwork(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // The outline: a wide plate whose lower edge swells like a slow wave.
    const double r = h * 0.12;
    QPainterPath plate;
    plate.moveTo(r, 0);
    plate.lineTo(w - r, 0);
    plate.quadTo(w, 0, w, r);
    plate.lineTo(w, h * 0.80);
    for (int i = 0; i <= 48; ++i) {
        const double x = w - w * i / 48.0;
        const double y = h * 0.86 + std::sin(i / 48.0 * 2 * M_PI * 1.5) * h * 0.06;
        plate.lineTo(x, y);
    }
    plate.lineTo(0, r);
    plate.quadTo(0, 0, r, 0);
    plate.closeSubpath();

    QLinearGradient body(0, 0, 0, h);
    body.setColorAt(0.0, QColor(0x2A, 0x33, 0x52));
    body.setColorAt(0.55, QColor(0x1A, 0x20, 0x38));
    body.setColorAt(1.0, QColor(0x10, 0x14, 0x26));
    p.fillPath(plate, body);
    p.setClipPath(plate);

    // A glow behind the emblem.
    QRadialGradient glow(QPointF(h * 0.55, h * 0.45), h * 0.6);
    glow.setColorAt(0, QColor(0x83, 0xC2, 0xDD, 120));
    glow.setColorAt(1, QColor(0x83, 0xC2, 0xDD, 0));
    p.fillRect(QRectF(0, 0, w, h), glow);

    // The emblem: two hemispheres as arcs, facing each other.
    const QPointF centre(h * 0.55, h * 0.45);
    const double er = h * 0.28;
    p.setPen(QPen(QColor(0x83, 0xC2, 0xDD), h * 0.025, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(centre.x() - er - h * 0.03, centre.y() - er, 2 * er, 2 * er), 90 * 16, 180 * 16);
    p.setPen(QPen(QColor(0xFF, 0xCE, 0x74), h * 0.025, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(centre.x() - er + h * 0.03, centre.y() - er, 2 * er, 2 * er), -90 * 16, 180 * 16);

    // Two traces running across the plate, one per channel.
    auto trace = [&](double baseY, double amp, double freq, QColor colour) {
        QPainterPath path;
        for (int x = 0; x <= w; x += 2) {
            const double t = x / double(w);
            const double y = baseY + amp * (std::sin(t * freq) * 0.6 + std::sin(t * freq * 1.618 + 1.0) * 0.4) *
                                         (0.4 + 0.6 * std::sin(t * M_PI));
            if (x == 0)
                path.moveTo(x, y);
            else
                path.lineTo(x, y);
        }
        p.setPen(QPen(colour, 1.6));
        p.drawPath(path);
    };
    trace(h * 0.70, h * 0.05, 60, QColor(0x83, 0xC2, 0xDD, 170));
    trace(h * 0.76, h * 0.04, 47, QColor(0xFF, 0xCE, 0x74, 150));

    // The name and what the program is for.
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(static_cast<int>(h * 0.24));
    title.setBold(true);
    title.setLetterSpacing(QFont::PercentageSpacing, 104);
    p.setFont(title);
    p.setPen(QColor(0xF2, 0xF4, 0xFA));
    p.drawText(QRectF(h * 1.05, h * 0.10, w - h * 1.1, h * 0.34), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Cortaviq"));
    QFont sub(QStringLiteral("Liberation Sans"));
    sub.setPixelSize(static_cast<int>(h * 0.075));
    p.setFont(sub);
    p.setPen(QColor(0xB5, 0xBD, 0xD8));
    p.drawText(QRectF(h * 1.07, h * 0.43, w - h * 1.1, h * 0.12), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("two-channel EEG neurofeedback"));

    // A thin rim so the outline reads on light desktops too.
    p.setClipping(false);
    p.setPen(QPen(QColor(0x83, 0xC2, 0xDD, 160), 1.5));
    p.drawPath(plate);
    return img;
}

}  // namespace shell

FrmAbout::FrmAbout() {
    SetShowInTaskbar(false);
    // The start's splash hands over to the desk at its end: closed by the
    // window manager (it may hold the focus) it fades out as a click makes
    // it, since unloaded at once it would leave the program with no window.
    // The About box fades out so too.
    SetCloseRule([this] { Form_Click(); });
    Move(0, 0, kWidthTwips, kHeightTwips);
    CenterOnScreen();
    SetPicture(shell::SplashArtwork(platform::TwipsToPixelsX(kWidthTwips), platform::TwipsToPixelsY(kHeightTwips)));

    labVersion.SetBackStyle(0);
    labVersion.SetAlignment(platform::AlignRight);
    labVersion.SetFont(platform::MakeFont(QStringLiteral("Arial"), 9.75));
    labVersion.SetForeColor(kVersionColour);
    labVersion.Move(kWidthTwips - 3600, 2520, 3300, 300);
    labVersion.Click = [this] { Form_Click(); };

    timUp.SetInterval(100);
    timUp.SetEnabled(false);
    timUp.Tick = [this] { timUp_Tick(); };
    timWait.SetInterval(1500);
    timWait.SetEnabled(false);
    timWait.Tick = [this] { timWait_Tick(); };
    timDown.SetInterval(1);
    timDown.SetEnabled(false);
    timDown.Tick = [this] { timDown_Tick(); };
}

void FrmAbout::Form_Load() {
    SetShapeFromMask(Picture());
    setFade(10);
    SetTopMost(true);
    fadeIn_ = 1;
    fadeOut_ = 25;
    if (AboutFromMenu) {
        timUp.SetEnabled(true);
    } else {
        if (g_startUp) g_startUp();
        if (Shell.ShowAboutAtStartup) {
            Show();
            timUp.SetEnabled(true);
        } else {
            Hide();
            frmMain().timStartUp.SetEnabled(true);
        }
    }
    labVersion.SetCaption(QString::fromLatin1(shell::kVersionCaption));
}

void FrmAbout::Form_Activate() {
    if (AboutFromMenu) timUp.SetEnabled(true);
}

void FrmAbout::setFade(int alpha) {
    // The alpha is set anew each time: a window manager may drop it when the
    // window is mapped again.
    SetAlpha(alpha);
}

void FrmAbout::timUp_Tick() {
    if (fadeIn_ > 24) {
        timUp.SetEnabled(false);
        timWait.SetEnabled(true);
        return;
    }
    ++fadeIn_;
    setFade(fadeIn_ * 10);
}

void FrmAbout::timWait_Tick() {
    timWait.SetEnabled(false);
    if (!AboutFromMenu) timDown.SetEnabled(true);
}

void FrmAbout::timDown_Tick() {
    if (fadeOut_ < 2) {
        timDown.SetEnabled(false);
        Unload();
        if (!AboutFromMenu) frmMain().timStartUp.SetEnabled(true);
        return;
    }
    --fadeOut_;
    setFade(fadeOut_ * 10);
}

void FrmAbout::Form_Click() {
    timUp.SetEnabled(false);
    timDown.SetEnabled(true);
}

void shell::ShowAbout() {
    AboutFromMenu = true;
    FrmAbout& about = frmAbout();
    if (auto main = shell::VisibleMainWindowRect())
        about.Move(main->left + (main->width - about.Width()) / 2, main->top + (main->height - about.Height()) / 2);
    else
        about.CenterOnScreen();
    about.Show();
    about.timUp.SetEnabled(true);
}
