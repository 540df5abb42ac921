/*
 * Owns the one PanelControls instance. It creates the four panels' pictures, labels and artwork
 * inside the frames the main window passes, then wires their pointer events. Every pointer event
 * goes through RunPanelDrawing under the key panel × 10 + kind, so it waits behind a running
 * drawing, and a newer event of the same kind replaces an older one still waiting. ApplyPanelSkin
 * sets plain colours. Once a title bar is named and the skin table is ready, PaintDisplayBoxes
 * gives every picture a stretched background image and colours the labels from the skin table.
 * Layout is left to each panel's own routine.
 */
#include "app/panels/panels.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/evaluation/evaluation.h"
#include "app/look/art.h"
#include "app/look/state.h"
#include "app/panels/coherence_panel.h"
#include "app/panels/history_panel.h"
#include "app/panels/input_trace_panel.h"
#include "app/panels/panel_artwork.h"
#include "app/panels/panel_common.h"
#include "app/panels/panel_controls.h"
#include "app/panels/panel_state.h"
#include "app/panels/spectrum_panel.h"
#include "app/session/hooks.h"
#include "app/session/language_pack.h"
#include "app/session/replay_control.h"
#include "app/session/state.h"
#include "app/session/text_numbers.h"
#include "app/look/artwork.h"
#include "app/look/skin_table.h"
#include "app/shell/state.h"
#include "platform/numbers.h"

namespace panels {

namespace {

// created is set only at the end of CreatePanelControls. PanelsCreated also tests picIA, because a
// QPointer turns null once its widget is destroyed.
PanelControls controls;
bool created = false;

// Returned by TitleBarHeight for any module whose title bar has not been named.
constexpr double kDesignTitleBarTwips = 270;

using platform::Label;
using platform::PictureBox;

// Each picture starts with persistent drawing on and is shown at once.
PictureBox* NewPicture(QWidget* parent, double left, double top, double width, double height) {
    auto* pic = new PictureBox(parent);
    pic->Move(left, top, width, height);
    pic->SetAutoRedraw(true);
    pic->show();
    return pic;
}

Label* NewLabel(QWidget* parent, const QString& caption) {
    auto* lab = new Label(parent);
    lab->SetFontName("MS Sans Serif");
    lab->SetFontSize(8.25);
    lab->SetAutoSize(true);
    lab->SetCaption(caption);
    lab->show();
    return lab;
}

// A caption taken from the language pack by its text number.
QString Text(int n) { return QString::fromStdString(session::Txt(n)); }

// Every pointer event of a panel waits while the sequence or a drawing runs,
// so that what it changes never shifts under a running drawing. Waiting
// moves merge only with moves of the same buttons, so a hover's anchor is
// never lost to the drag that follows it.
enum EventKind { Hovered = 0, Dragged = 1, Released = 2, Pressed = 3, DoubleClicked = 4 };
// For example, a trace release is key 2·10 + 2 = 22, and a hover over a spectrum is key 40.
void Forward(int panel, int kind, std::function<void()> f) { RunPanelDrawing(panel * 10 + kind, std::move(f)); }
int MoveKind(int button) { return button == 0 ? Hovered : Dragged; }

void WirePanelHandlers() {
    PanelControls& p = controls;
    for (PictureBox* trace : {p.picIA.data(), p.picIB.data()}) {
        // x, y and button are captured by value, so a queued request uses the coordinates of its
        // own event.
        trace->MouseMove = [](int button, int, double x, double y) {
            Forward(RequestTraces, MoveKind(button), [=] { ScrollInputTraces(button, x, y); });
        };
        trace->MouseDown = [](int, int, double, double) {
            // The press is not queued: the replay timer stops at once, before the drag moves the
            // position.
            if (session::Replay().TimerEnabled()) session::Replay().StopTimer();
        };
        trace->MouseUp = [](int, int, double, double) {
            // While sampling, a release sets no status, no label and no buffer redraw.
            if (Shell.Sampling) return;
            session::TellStatus(session::kTxtReplayPositionSet, ": " + Session.SessionFilePath);
            evaluation::SetSpectrogramFileLabel(Session.SessionFilePath);
            Forward(RequestTraces, Released, RedrawTraceBuffers);
        };
    }
    // Only the upper trace takes a double click.
    p.picIA->DblClick = [] {
        if (!Shell.Sampling) Forward(RequestTraces, DoubleClicked, RedrawTraceBuffers);
    };

    p.picSScale->MouseMove = [](int button, int, double, double y) {
        Forward(RequestScale, MoveKind(button), [=] { DragFrequencyRange(button, static_cast<float>(y), 2); });
    };
    p.picSScale->MouseDown = [](int, int, double, double y) {
        // The drag starts and the scale is drawn in one queued request, so nothing can slip in
        // between the two steps.
        Forward(RequestScale, Pressed, [=] {
            BeginFrequencyDrag(static_cast<float>(y));
            DrawFrequencyScale(1);
        });
    };
    p.picSScale->MouseUp = [](int, int, double, double) { Forward(RequestScale, Released, [] { DrawFrequencyScale(3); }); };
    for (PictureBox* pic : {p.picSA.data(), p.picSB.data()}) {
        pic->MouseMove = [](int button, int, double x, double y) {
            Forward(RequestSpectra, MoveKind(button), [=] { DragSpectrumGain(button, static_cast<float>(x), static_cast<float>(y)); });
        };
        pic->MouseUp = [](int, int, double, double) { Forward(RequestSpectra, Released, EndSpectrumDrag); };
    }
    for (PictureBox* pic : {p.picGCA.data(), p.picGCB.data()}) {
        pic->MouseMove = [](int button, int, double x, double y) {
            Forward(RequestCoherence, MoveKind(button),
                    [=] { DragCoherenceGain(button, static_cast<float>(x), static_cast<float>(y)); });
        };
        pic->MouseUp = [](int, int, double, double) { Forward(RequestCoherence, Released, EndCoherenceDrag); };
    }
    for (PictureBox* pic : {p.picHisA.data(), p.picHisB.data()}) {
        pic->MouseMove = [](int button, int, double x, double y) {
            Forward(RequestHistory, MoveKind(button), [=] { DragHistoryScale(button, static_cast<float>(x), static_cast<float>(y)); });
        };
        pic->MouseUp = [](int, int, double, double) { Forward(RequestHistory, Released, EndHistoryDrag); };
    }
}

}  // namespace

PanelControls& Panels() { return controls; }
bool PanelsCreated() { return created && controls.picIA; }

void ForgetPanelControls() {
    controls = PanelControls();
    created = false;
}

void SetModuleTitleBar(int module, PictureBox& bar) {
    // A module outside 0..3 is ignored.
    if (module < 0 || module > 3) return;
    controls.titleBar[static_cast<std::size_t>(module)] = &bar;
    // The replay position shows in the input panel's title bar.
    if (module == 0 && controls.labPTime) {
        // Qt hides a widget when its parent changes, so show() must follow setParent().
        controls.labPTime->setParent(&bar);
        controls.labPTime->show();
        PlaceTimeLabel();
    }
}

void PlaceTimeLabel() {
    PanelControls& p = controls;
    if (!p.labPTime) return;
    if (PictureBox* bar = p.titleBar[0]) {
        // Centred in the bar: a bar 4000 wide with a label 600 wide gives left 1700. The top is
        // never above 0, even for a label taller than the bar.
        p.labPTime->Move(std::floor((bar->ScaleWidth() - p.labPTime->Width()) / 2),
                         std::max(0.0, std::floor((bar->ScaleHeight() - p.labPTime->Height()) / 2)));
    } else if (p.frame[0]) {
        // With no bar yet, the label sits 1800 units left of the frame's right edge and 30 from
        // its top, but never left of 0.
        p.labPTime->Move(std::max(0.0, p.frame[0]->ScaleWidth() - 1800), 30);
    }
}

double TitleBarHeight(int module) {
    if (module >= 0 && module <= 3 && controls.titleBar[static_cast<std::size_t>(module)])
        return controls.titleBar[static_cast<std::size_t>(module)]->Height();
    return kDesignTitleBarTwips;
}

std::uint32_t StripPixel(const QImage& strip, int x, int y) {
    // A null strip gives 0.
    if (strip.isNull()) return 0;
    // Clamping both coordinates picks the nearest edge pixel for any position outside the strip.
    x = std::clamp(x, 0, strip.width() - 1);
    y = std::clamp(y, 0, strip.height() - 1);
    return platform::FromQRgb(strip.pixel(x, y));
}

void ApplyPanelSkin(int module) {
    PanelControls& p = controls;
    const int skin = std::clamp<int>(Look.SkinIndex, 0, 4);
    const std::uint32_t back = PanelBackColour(skin);
    auto skinPicture = [&](PictureBox* pic) {
        if (!pic) return;
        pic->SetBackColor(back);
        pic->SetForeColor(look::SkinColor(look::kSkinDisplayText));
        pic->SetAutoRedraw(true);
    };
    auto skinLabel = [&](Label* lab) {
        if (!lab) return;
        lab->SetBackColor(look::SkinColor(look::kSkinLabelBack));
        lab->SetForeColor(look::SkinColor(look::kSkinLabelText));
    };
    switch (module) {
        case 0:
            // The hidden buffers take the same colours as the visible traces.
            for (PictureBox* pic : {p.picIA.data(), p.picIB.data(), p.picIAP.data(), p.picIBP.data()})
                skinPicture(pic);
            // The clock label gets only a fore colour; its back style was set when it was created.
            if (p.labPTime) p.labPTime->SetForeColor(platform::FromQRgb(look::InputClockColour(skin).rgb()));
            break;
        case 1:
            skinPicture(p.picSA);
            skinPicture(p.picSB);
            // The scale's numbers take the label text colour, not the display text colour.
            if (p.picSScale) {
                p.picSScale->SetBackColor(back);
                p.picSScale->SetForeColor(look::SkinColor(look::kSkinLabelText));
            }
            if (p.picHzDummy) p.picHzDummy->SetBackColor(look::SkinColor(look::kSkinLabelBack));
            skinLabel(p.labHz);
            skinLabel(p.labLeftS);
            skinLabel(p.labRightS);
            // The band labels use slots 1..4; slot 0 stays empty.
            for (int b = 1; b <= 4; ++b)
                if (Label* lab = p.labBand[static_cast<std::size_t>(b)]) {
                    lab->SetBackColor(back);
                    lab->SetForeColor(look::SkinColor(look::kSkinDisplayText));
                }
            break;
        case 2:
            skinPicture(p.picGCA);
            skinPicture(p.picGCB);
            skinLabel(p.labLeftG);
            skinLabel(p.labRightG);
            break;
        case 3:
            skinPicture(p.picHisA);
            skinPicture(p.picHisB);
            skinLabel(p.labLeftH);
            skinLabel(p.labRightH);
            break;
        default:
            break;
    }
}

void MakeWaterfallStrips() {
    for (int s = 0; s < 5; ++s) controls.picWGradient[static_cast<std::size_t>(s)] = MakeWaterfallGradient(s);
}

void CreatePanelControls(PictureBox& inputFrame, PictureBox& spectrumFrame, PictureBox& coherenceFrame,
                         PictureBox& historyFrame) {
    PanelControls& p = controls;
    // Starts from a fresh instance, so any earlier pointers, painter and artwork are dropped.
    p = PanelControls();
    p.frame = {&inputFrame, &spectrumFrame, &coherenceFrame, &historyFrame};
    MakeWaterfallStrips();
    p.picPhiTr = MakePhiBarGradient();
    p.picOctTr = MakeOctaveBarGradient();
    for (int z = 0; z < 3; ++z) p.sliderX[static_cast<std::size_t>(z)] = MakeZoneCursor(z);

    // Module panel 0: the design sizes until the first layout.
    p.picIA = NewPicture(&inputFrame, 120, 390, 4000, 1200);
    p.picIB = NewPicture(&inputFrame, 120, 1710, 4000, 1200);
    // The buffers match the visible traces in size and are hidden at once.
    p.picIAP = NewPicture(&inputFrame, 0, 0, 4000, 1200);
    p.picIBP = NewPicture(&inputFrame, 0, 0, 4000, 1200);
    p.picIAP->hide();
    p.picIBP->hide();
    p.labPTime = NewLabel(&inputFrame, "00:00");
    p.labPTime->SetBackStyle(0);
    PlaceTimeLabel();

    // Module panel 1.
    p.picSScale = NewPicture(&spectrumFrame, 1800, 480, 600, 1935);
    // picHzDummy is a child of the scale and holds the Hz label.
    p.picHzDummy = NewPicture(p.picSScale, 0, 0, 600, 255);
    p.labHz = NewLabel(p.picHzDummy, "Hz");
    p.picSA = NewPicture(&spectrumFrame, 120, 480, 1680, 1935);
    p.picSB = NewPicture(&spectrumFrame, 2400, 480, 1680, 1935);
    p.labLeftS = NewLabel(p.picSA, Text(session::kTxtHemisphereA));
    p.labRightS = NewLabel(p.picSB, Text(session::kTxtHemisphereB));
    static const char* kBands[5] = {"", "Delta", "Theta", "Alpha", "Beta"};
    for (int b = 1; b <= 4; ++b) {
        // The band labels are children of the left spectrum.
        p.labBand[static_cast<std::size_t>(b)] = NewLabel(p.picSA, kBands[b]);
        p.labBand[static_cast<std::size_t>(b)]->SetBackStyle(0);
    }

    // Module panel 2.
    p.picGCA = NewPicture(&coherenceFrame, 120, 390, 4000, 1200);
    p.picGCB = NewPicture(&coherenceFrame, 120, 1710, 4000, 1200);
    p.labLeftG = NewLabel(p.picGCA, Text(session::kTxtHemisphereA));
    p.labRightG = NewLabel(p.picGCB, Text(session::kTxtHemisphereB));

    // Module panel 3.
    p.picHisA = NewPicture(&historyFrame, 120, 390, 4000, 1200);
    p.picHisB = NewPicture(&historyFrame, 120, 1710, 4000, 1200);
    p.labLeftH = NewLabel(p.picHisA, Text(session::kTxtHemisphereA));
    p.labRightH = NewLabel(p.picHisB, Text(session::kTxtHemisphereB));

    // Wired only after every picture exists, because the wiring dereferences each pointer.
    WirePanelHandlers();
    created = true;
    for (int m = 0; m <= 3; ++m) ApplyPanelSkin(m);
}

void LayoutModuleContents(int module, bool redraw) {
    switch (module) {
        case 0:
            LayoutInputPanel(redraw);
            break;
        case 1:
            LayoutSpectrumPanel(redraw);
            break;
        case 2:
            // Coherence and history are laid out at the second the panels show.
            LayoutCoherencePanel(DisplaySecond(), redraw);
            break;
        case 3:
            LayoutHistoryPanel(DisplaySecond(), redraw);
            break;
        default:
            break;
    }
}

std::vector<DisplayBox> ModuleDisplayBoxes(int module) {
    PanelControls& p = controls;
    switch (module) {
        case 0:
            // Each buffer comes right after its visible box, so PaintDisplayBoxes sets the visible
            // picture before the buffer copies it.
            return {{p.picIA, nullptr, true}, {p.picIAP, p.picIA, true}, {p.picIB, nullptr, true},
                    {p.picIBP, p.picIB, true}};
        case 1:
            // The scale keeps the colour of its numbers.
            return {{p.picSA, nullptr, true}, {p.picSB, nullptr, true}, {p.picSScale, nullptr, false}};
        case 2:
            return {{p.picGCA, nullptr, true}, {p.picGCB, nullptr, true}};
        case 3:
            return {{p.picHisA, nullptr, true}, {p.picHisB, nullptr, true}};
        default:
            return {};
    }
}

HemisphereLabelSet HemisphereLabels() {
    PanelControls& p = controls;
    return {{p.labLeftS, p.labRightS, p.labLeftG, p.labRightG, p.labLeftH, p.labRightH}, p.labHz, p.picHzDummy};
}

namespace {

// A panel background stretched to a box's size. The start-up lays the panels
// out more than once at the same sizes, and a skin change lays them out
// again: a size made before is taken as it was. Only a few are kept, as a
// resize drag makes a new size at every step.
QImage StretchedBackground(const QImage& art, int w, int h) {
    // The stretched images are kept by the art's cacheKey and the target size, so a change to the
    // art picture gives a new key.
    struct Made {
        qint64 art;
        QSize size;
        QImage image;
    };
    // Shared across calls and across modules.
    static std::vector<Made> made;
    const QSize size(std::max(1, w), std::max(1, h));
    for (const Made& m : made)
        if (m.art == art.cacheKey() && m.size == size) return m.image;
    // Past 32 entries the oldest one is dropped, regardless of how recently it was used.
    if (made.size() >= 32) made.erase(made.begin());
    // Stretched to the box exactly, ignoring the art's aspect ratio.
    made.push_back({art.cacheKey(), size, art.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)});
    return made.back().image;
}

bool InMainWindow() {
    // The main window counts as present once it has named any title bar.
    return std::any_of(controls.titleBar.begin(), controls.titleBar.end(), [](const auto& bar) { return !bar.isNull(); });
}

}  // namespace

void SetModuleFramePainter(std::function<void(int module)> paint) { controls.paintFrames = std::move(paint); }

// The display boxes are painted before the main window's frames.
void PaintModuleSkin(int module) {
    PaintDisplayBoxes(module);
    if (controls.paintFrames) controls.paintFrames(module);
}

void PaintDisplayBoxes(int module) {
    // Returns before any work until the skin table is ready and at least one title bar is known.
    if (module < 0 || module > 4 || !look::SkinTableReady() || !InMainWindow()) return;
    const int skin = look::CurrentSkin();
    const auto& colours = Look.SkinTable[static_cast<std::size_t>(skin)].Color;
    const QImage& art = look::Art(look::ArtKind::ModuleBackground, skin).Picture();
    for (const DisplayBox& d : ModuleDisplayBoxes(module)) {
        if (!d.box) continue;
        // Persistent drawing is turned on before the picture is set on the box.
        d.box->SetAutoRedraw(true);
        // A hidden buffer takes its visible box's result, so both clear to
        // the same picture.
        if (d.bufferOf)
            d.box->SetPicture(d.bufferOf->Picture());
        else
            d.box->SetPicture(StretchedBackground(art, d.box->widthPx(), d.box->heightPx()));
        if (d.setsForeColour) d.box->SetForeColor(colours[look::kSkinDisplayText]);
    }
    // The hemisphere labels of every panel and the Hz label are recoloured on each call, whichever
    // module was asked.
    const HemisphereLabelSet labels = HemisphereLabels();
    std::vector<Label*> coloured = labels.labels;
    coloured.push_back(labels.hzLabel);
    for (Label* l : coloured) {
        if (!l) continue;
        l->SetBackColor(colours[look::kSkinLabelBack]);
        l->SetForeColor(colours[look::kSkinLabelText]);
    }
    if (labels.hzHolder) labels.hzHolder->SetBackColor(colours[look::kSkinLabelBack]);
}

// Keys 25 and 26 lie past the pointer kinds 0..4, so each replaces only a waiting copy of itself
// and never a waiting trace event.
void RedrawInputTraceBuffers() { RunPanelDrawing(RequestTraces * 10 + 5, RedrawTraceBuffers); }
void RedrawInputTraceCaptions() { RunPanelDrawing(RequestTraces * 10 + 6, RedrawShownTraces); }

}  // namespace panels
