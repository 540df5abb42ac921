#pragma once
// The quick-scan page: one portrait page with a header, then seven rows (one
// per measure), each with a history box, a distribution box with the
// reference bell and the histogram bars, and the score. Everything is placed
// in percent of the page's own size, so the same drawing made on a bigger
// surface is the printed page. The routines draw on any surface in twips
// (a picture box or a standalone page) the quick-scan result they are given,
// with the texts and the recording's name and length from the program
// state; they write nothing, and nothing here owns a widget.
#include <QImage>

#include <array>
#include <string>

#include "app/analysis/state.h"
#include "app/evaluation/quick_scan.h"

namespace platform {
class PictureSurface;
}

namespace evaluation {

inline constexpr int kQuickScanRows = 7;

// The pictures the page paints: the logo and the three bar faces (row 1,
// rows 2..4, rows 5..7).
struct QuickScanArt {
    QImage logo;
    std::array<QImage, 3> bars;
};

// The page's header logo: the program's mark with its name beside it, wide
// enough to stay above the header lines at 34 % of the page width.
QImage QuickScanLogo(const QImage& mark);

// Percent of the page's scale width / height to page units.
double QSPosX(const platform::PictureSurface& page, double percent);
double QSPosY(const platform::PictureSurface& page, double percent);

// Clears the page and draws everything that does not depend on the scores:
// logo, title, header lines, row captions and scales, the frames, the
// history axes and the reference bells. `shown`: a quick scan is on the page
// (the header names the recording and channel instead of text 207).
void DrawQuickScanStatic(platform::PictureSurface& page, const QuickScanArt& art, bool shown);
// The row's history curve over seconds 14..N of the metrics.
void DrawQuickScanHistory(platform::PictureSurface& page, int row, const analysis::MetricsTable& metrics);
// The row's histogram bars and its score as the page writes it.
void DrawQuickScanBarsAndScore(platform::PictureSurface& page, int row, const std::array<int, 11>& histogram,
                               double score, const QuickScanArt& art);
// Draws the seven rows of a channel over a page whose static part was just
// drawn: each row's curve from the metrics, and the result's bars and scores,
// signed with signedValues.
void DrawQuickScanRows(platform::PictureSurface& page, const QuickScanArt& art, const analysis::MetricsTable& metrics,
                       const QuickScanResult& result, bool signedValues);

// The score as the page writes it: rounded half to even, a minus sign when
// negative.
std::string QuickScanScoreText(double score);

// The row (1..7) whose distribution band holds the point (x, y) on a page of
// the given scale size, or 0: inside 70 % < x < 92 % and 12 % < y < 108.5 %
// each row's band is its box and the gap above it, everything below row 7
// counts as row 7.
int QuickScanHoverRow(double x, double y, double pageWidth, double pageHeight);

// Top and bottom of row r's boxes, in percent of the page height.
double QuickScanRowBottom(int row);
double QuickScanRowTop(int row);

}  // namespace evaluation
