#pragma once
// The spectrogram window's own pictures, drawn in code: the four tool images
// (also the page's pointers), the page-button strip, the threshold knob's
// faces and the backgrounds of the window and its command panel. Sizes are
// in pixels.
#include <QImage>
#include <QString>

namespace evaluation {

// Tool 0 hand, 1 row spacing, 2 row depth, 3 selection; 24 x 24.
QImage SpectrogramToolImage(int tool);
// 16 x 64, four tiles: 1 next, 2 next under the pointer, 3 previous,
// 4 previous under the pointer.
QImage PageButtonsStrip();
// The threshold knob at rest or pressed.
QImage ThresholdKnob(int w, int h, bool pressed);
// The window's background, stretched to the window.
QImage SpectrogramBackground(int w, int h);
// The page's logo: the program's round logo with the product name beside
// it, five times as wide as high, so that at the page's logo width it stays
// above the header line.
QImage SpectrogramLogoBanner(const QImage& logo, const QString& name);
// The command panel's picture at its bottom.
QImage SpectrogramPanelPicture(int w, int h);

}  // namespace evaluation
