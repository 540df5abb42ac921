#pragma once
// Draws one page of the spectrogram on a picture surface: the frame (logo,
// title, header line, the tracks' label columns and borders) and the tracks
// (caption, marker bars, time labels, one polyline per second). The window's
// page and the printed page go through these same calls, on surfaces of
// their own size, so a printout is what the window shows.
//
// The surface is drawn in twips; whether drawing is kept (AutoRedraw on) or
// only shown until the next refresh (the previews of the spacing and depth
// drags) is the caller's choice.
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

#include "app/evaluation/spectrogram_page.h"
#include "platform/forms/picture_surface.h"

namespace evaluation {

// What the page shows besides the view: the recording and the texts.
struct SpectrogramSource {
    std::int32_t sessionSeconds = 0;
    const session::BlockSpectrumTable* channelA = nullptr;
    const session::BlockSpectrumTable* channelB = nullptr;
    std::string filePath;
    std::string dateText;  // document item 3
    std::string timeText;  // document item 4
    QImage logo;
    QImage chart;  // the colour mode's chart
    std::int16_t threshold = 0;
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;
    // Text n of the current language.
    std::function<QString(int)> text;
};

// The recording, document, logo and texts the program holds right now.
SpectrogramSource CurrentSpectrogramSource(const QImage& logo, const QImage& chart);

// The page as the model sees it: the surface's inner size.
SpectrogramPage PageOf(const platform::PictureSurface& surface, const SpectrogramSource& source);

// Clears the page (kept drawing) or shows its kept image again (direct
// drawing), then draws the frame of the view's page; sets TrackWidthPct.
void DrawSpectrogramFrame(platform::PictureSurface& surface, SpectrogramView& view, const SpectrogramSource& source);
// One track of the view's page: channel 1 or 2, track 1..3; a preview draws
// 12 rows under a caption that says so.
void DrawWaterfallTrack(platform::PictureSurface& surface, const SpectrogramView& view,
                        const SpectrogramSource& source, int channel, int track, bool preview);
// The tracks of the view's track count; a preview draws track 1 only.
void DrawWaterfallTracks(platform::PictureSurface& surface, const SpectrogramView& view,
                         const SpectrogramSource& source, bool preview);

// Frame and tracks: the whole page.
void DrawSpectrogramPage(platform::PictureSurface& surface, SpectrogramView& view, const SpectrogramSource& source);

// The page as printed: a kept surface of `widthTwips` (the paper width) and
// that width times `aspect` high, laid out and drawn for that size with a copy
// of the view (the window's own view is not changed).
QImage DrawSpectrogramPrintPage(const SpectrogramView& view, const SpectrogramSource& source, int widthTwips,
                                double aspect);

// The column's x position in a track's drawing area: column 53 would lie on
// its right edge and 123 on its left edge.
double ColumnX(const SpectrogramView& view, const SpectrogramPage& page, int track, double column);

}  // namespace evaluation
