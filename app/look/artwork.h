#pragma once
// The program's own artwork: every picture strip, panel background, title
// picture, button glyph and pointer of the shell, drawn in code from the
// skin colours. Pure images: no window is involved, so the pictures can be
// checked cell by cell. Sizes are in pixels; a strip is `cells` cells of
// w x h stacked top to bottom, cell 1 at the top.
#include <QColor>
#include <QImage>

#include <initializer_list>

namespace look {

// How well one colour reads on another: the contrast ratio of their
// relative luminances (sRGB), from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);
// The first of `inks` that keeps a contrast of `minimum` against every one
// of `grounds`; when none does, the one whose worst contrast is highest.
QColor ReadableInk(std::initializer_list<QColor> inks, std::initializer_list<QColor> grounds, double minimum);
// The contrast a mark or a caption keeps against its ground: as for lines
// and large text.
inline constexpr double kReadableContrast = 3.0;

// The sampling buttons of the menu bar, 12 cells. Start: 1 idle, 3 paused,
// 4 sampling, 5 idle on the lit bar (and pressed), 7 paused on the lit bar,
// 8 sampling on the lit bar (and pressed), 9 hover, 12 hover while
// sampling. Stop: 2 rest, 6 on the lit bar (and pressed), 10 hover, 11 the
// same as 10.
QImage SampleButtonsStrip(int skin, int w, int h);
// The replay and stop buttons of the input panel, 9 cells. Replay: 1 idle,
// 3 running, 4 disabled, 6 pressed while running, 7 hover, 9 hover while
// running. Stop: 2 idle, 5 disabled or pressed, 8 hover.
QImage ReplayButtonsStrip(int skin, int w, int h);
// The three title-bar buttons of a panel, 6 cells: close, maximise/restore,
// minimise at rest (1..3), then hovered (4..6).
QImage PanelButtonsStrip(int skin, int w, int h);
// The input panel's title picture in `skin`: the bar with a faint
// two-channel trace motif along it.
QImage InputTitle(int skin, int w, int h);
// The colour of the replay clock over that picture: the skin's line colour
// (colour 4) where it reads there, else white or black.
QColor InputClockColour(int skin);
// The background of a panel's display boxes, stretched over each box.
QImage ModuleBackground(int skin, int w, int h);
// The suite overlay's note buttons, 8 cells: note 0 at 1 (silent) and 2
// (sounding), hover 3 and 4; note 1 at 5 and 6, hover 7 and 8.
QImage NoteStrip(int w, int h);
// The suite play button, 2 cells: rest, hover.
QImage PlayStrip(int w, int h);
// A small close button, 2 cells: rest, hover.
QImage SmallCloseStrip(int w, int h);
// The skin apply button, 2 cells: rest, hover.
QImage ApplyStrip(int w, int h);
// A quick-scan histogram bar face for the row group 0..2.
QImage HistogramBar(int group, int w, int h);
// The program's logo.
QImage Logo(int size);
// The canvas window buttons, 6 cells: exit, maximise/restore, minimise at
// rest (1..3), then hovered (4..6).
QImage CanvasButtonsStrip(int w, int h);
// The canvas top bar's picture (what the status line stands on).
QImage CanvasTopBar(int w, int h);
// The canvas's corner sizer.
QImage CornerGrip(int size, unsigned backColour);
// The main window's background picture.
QImage MainBackground(int w, int h);
// ---- the settings window ----
// The reward sound switch, 4 cells: 1 off, 2 off under the pointer, 3 on,
// 4 on under the pointer; round, on the page's ground.
QImage SoundSwitchStrip(int w, int h, const QColor& ground);
// The reward-scheme strip, 9 cells: cell n the face of scheme n.
QImage RewardSchemeStrip(int w, int h);
// The skin preview, 5 cells: cell s + 1 a miniature panel in skin s.
QImage SkinPreviewStrip(int w, int h);
// The history-style preview, 9 cells: cell n a miniature of style n.
QImage HistoryStyleStrip(int w, int h);
// A page button with an arrow, 2 cells: rest (and pressed), under the
// pointer; `forward` points right, else left; on the page's ground.
QImage PageButtonStrip(int w, int h, bool forward, const QColor& ground);
// A slider knob; `held` the dragged one.
QImage SliderKnob(int w, int h, bool held);
// The check picture of the option toggles; `hover` the one under the pointer.
QImage CheckMark(int size, bool hover);
// The colour of settings page 1..9 (pages 2, 3, 4 and 7 share page 1's).
QColor SettingsPageColour(int page);
// A settings page's ground, in its colour.
QImage SettingsPageGround(int w, int h, int page);
// The ground of the settings window's column of page names.
QImage SettingsColumnGround(int w, int h);

// A pale tone of a colour (&HBBGGRR in and out), for grounds under it.
unsigned PaleTone(unsigned colour);
// The move pointer of the panel title bars and the canvas top bar.
QImage MovePointer();

}  // namespace look
