/*
 * Shows up to six lines of quick-scan text for one row in a small top-most window that does not
 * appear in the taskbar. The constructor draws a rounded pale card once and keeps it as the
 * background picture of picInfo. Form_Load then cuts the window to the same rounded outline.
 * ShowRowLines clears the picture and prints that row's lines from Evaluation.QuickScanInfoText
 * over the card. Closing the window, or clicking it, only hides it.
 */
#include "app/evaluation/frm_info.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include "app/evaluation/state.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace {

constexpr std::uint32_t kTextColour = platform::RGB(103, 72, 87);
constexpr int kCornerPx = 14;
constexpr int kLines = 6;

int WidthPx() { return platform::TwipsToPixelsFloorX(FrmInfo::kWidthTwips); }
int HeightPx() { return platform::TwipsToPixelsFloorY(FrmInfo::kHeightTwips); }

QPainterPath Outline(int w, int h) {
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, w, h), kCornerPx, kCornerPx);
    return path;
}

// A pale card with a soft frame inside the rounded outline.
QImage Background(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(245, 240, 236));
    QPainter p(&img);
    QLinearGradient shade(0, 0, 0, h);
    shade.setColorAt(0, QColor(252, 249, 246));
    shade.setColorAt(1, QColor(232, 222, 216));
    p.fillPath(Outline(w, h), shade);
    p.setPen(QPen(QColor(176, 150, 160), 2));
    p.drawPath(Outline(w, h).translated(0.5, 0.5));
    return img;
}

}  // namespace

FrmInfo::FrmInfo() {
    SetShowInTaskbar(false);
    SetCloseRule([this] { Hide(); });
    SetTopMost(true);
    Move(0, 0, kWidthTwips, kHeightTwips);
    picInfo.Move(0, 0, kWidthTwips, kHeightTwips);
    picInfo.show();
    picInfo.SetAutoRedraw(true);
    picInfo.SetPicture(Background(WidthPx(), HeightPx()));
    picInfo.SetFont(platform::MakeFont(QStringLiteral("Arial"), 9.75));
    picInfo.Click = [this] { Hide(); };
}

void FrmInfo::Form_Load() {
    // The window shape uses the same outline as the card's frame, so the drawn border lies along
    // the window's edge.
    SetShape(QRegion(Outline(WidthPx(), HeightPx()).toFillPolygon().toPolygon()));
}

void FrmInfo::ShowRowLines(int row) {
    picInfo.Cls();
    picInfo.SetForeColor(kTextColour);
    // Cls and the colour run before this check, so any row outside 1..7 leaves the card blank.
    if (row < 1 || row > 7) return;
    const double a = picInfo.TextHeight(QStringLiteral("A"));
    for (int j = 1; j <= kLines; ++j) {
        const QString line = QString::fromStdString(
            Evaluation.QuickScanInfoText[static_cast<std::size_t>(row)][static_cast<std::size_t>(j)]);
        if (line.left(4) == QLatin1String("ITEM")) continue;
        // Each line is indented by the width of one "A".
        picInfo.SetCurrentX(picInfo.TextWidth(QStringLiteral("A")));
        picInfo.SetCurrentY((0.8 + j) * a);
        picInfo.Print(line);
    }
}
