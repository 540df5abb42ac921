/*
 * Builds and runs the empirical-suite overlay on the main window's picQZES. A SuiteOverlayControls
 * object is made once as a child of the overlay and found again by its object name; it holds the
 * waterfall panels, their current-score labels and the two history strips, and it also places and
 * wires the main window's note, play, average and result controls. DrawSuiteOverlay repaints all
 * of these from Session and Evaluation. ShowSuiteOverlay lays out the background and a same-sized
 * click map whose pixel colours name help anchors, which the pointer handlers use to open or close
 * the session reference. NotePanelOrderForSuite records the panels' stacking order so that hiding
 * or closing the overlay can put it back.
 */
#include "app/evaluation/suite_overlay.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/evaluation/evaluation.h"
#include "app/evaluation/quickscan_panel.h"
#include "app/evaluation/state.h"
#include "app/evaluation/suite_panels.h"
#include "app/evaluation/suite_results.h"
#include "app/feedback/reward_sound.h"
#include "app/feedback/state.h"
#include "app/look/art.h"
#include "app/look/state.h"
#include "app/session/hooks.h"
#include "app/session/state.h"
#include "app/shell/state.h"
#include "app/shell/frm_main.h"
#include "app/shell/frm_view_menu.h"
#include "app/shell/help_viewer.h"
#include "app/shell/layout.h"
#include "platform/forms/sprite.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace evaluation {

namespace {

// Both SuiteControlsMade and SuiteControls find the controls object through this name among
// picQZES's direct children.
constexpr const char* kOverlayControlsName = "suiteOverlayControls";
constexpr const char* kPanelsAnchor = "#orlanthe";
// The panel that the play button shows and brings to the front.
constexpr int kInputModule = 0;
constexpr std::uint32_t kCurrentColour = 0xB5BDD8;

// Design positions on the overlay, twips.
constexpr double kPanelLeft[4] = {615, 2460, 11040, 12885};
// Design sizes of each waterfall panel, twips.
constexpr double kPanelTop = 4410, kPanelWidth = 1530, kPanelHeight = 2295;
constexpr double kCurrentTop = 6720, kAverageTop = 6960, kResultTop = 7455;
constexpr double kStripLeft[2] = {615, 11040};
constexpr double kStripTop = 7755, kStripWidth = 3375, kStripHeight = 720;
constexpr double kNoteLeft[2] = {3510, 14190}, kNoteTop = 2805;
constexpr double kPlayLeft = 7312, kPlayTop = 1800;
constexpr double kCloseFromRight = 240, kCloseTop = 0;

// Only the x factor is read; the overlay handlers divide both x and y by it to get click-map
// pixels.
int Tpp() { return platform::TwipsPerPixelX(); }

// A vertical two-colour gradient picture, at least 1 x 1 pixel.
QImage DarkPicture(int w, int h, QColor top, QColor bottom) {
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    return img;
}

// The pointer over a linked area: a ring with a dot.
QImage LinkPointer() {
    QImage img(20, 20, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255), 2));
    p.drawEllipse(QRectF(2, 2, 16, 16));
    p.setBrush(QColor(255, 206, 116));
    p.drawEllipse(QRectF(7, 7, 6, 6));
    return img;
}

// Linked areas get the ring-and-dot icon as a custom pointer; everything else gets the default
// pointer.
void SetLinkPointer(platform::ControlBase& c, bool linked) {
    if (linked) {
        c.SetMouseIcon(LinkPointer());
        c.SetMousePointer(platform::PointerCustom);
    } else {
        c.SetMousePointer(platform::PointerDefault);
    }
}

// Note button n uses reward scheme 8 + n; for example, note 0 uses scheme 8.
int NoteScheme(int n) { return 8 + n; }
bool NotePlaying(int n) { return Feedback.RewardSoundOn && Feedback.RewardScheme == NoteScheme(n); }

void OpenReference(const std::string& anchor) { shell::OpenSessionReference(anchor); }

// Each average label spans from kAverageTop to kResultTop, which is 495 twips, directly above its
// 285-twip result line.
void PlaceMainWindowControls(FrmMain& f) {
    f.picNote.ForEach([](int n, platform::PictureBox& b) { b.Move(kNoteLeft[n], kNoteTop); });
    f.picESPlay.Move(kPlayLeft, kPlayTop);
    f.labESAv.ForEach([](int p, platform::Label& l) {
        l.SetAutoSize(false);
        l.SetBackStyle(0);
        l.SetAlignment(platform::AlignCenter);
        l.SetFont(platform::MakeFont(QStringLiteral("Arial"), 20, true));
        l.SetForeColor(0xFFFFFF);
        l.Move(kPanelLeft[p], kAverageTop, kPanelWidth, kResultTop - kAverageTop);
    });
    f.labESResult.ForEach([](int p, platform::Label& l) {
        l.SetAutoSize(false);
        l.SetBackStyle(0);
        l.SetAlignment(platform::AlignCenter);
        l.SetFont(platform::MakeFont(QStringLiteral("Arial"), 9.75, true));
        l.Move(kPanelLeft[p], kResultTop, kPanelWidth, 285);
    });
}

// Hover and press paint different sprite tiles. For note n these are 4n + 3 on hover and 4n + 1 on
// press, each one higher while that note plays; for example, hovering over note 1 while it plays
// shows tile 8.
void WireMainWindowControls(FrmMain& f) {
    f.picQZES.MouseMove = [](int, int, double x, double y) { picQZES_MouseMove(x, y); };
    f.picQZES.Click = [] { picQZES_Click(); };
    f.picCloseES.MouseMove = [&f](int, int, double, double) {
        platform::PaintSpriteTile(f.picCloseES, look::Art(look::ArtKind::PanelButtons, Look.SkinIndex), 4);
    };
    f.picCloseES.MouseDown = [&f](int, int, double, double) {
        platform::PaintSpriteTile(f.picCloseES, look::Art(look::ArtKind::PanelButtons, Look.SkinIndex), 1);
    };
    f.picCloseES.Click = [] { picCloseES_Click(); };
    f.picESPlay.MouseMove = [&f](int, int, double, double) {
        platform::PaintSpriteTile(f.picESPlay, look::Art(look::ArtKind::PlayButton), 2);
    };
    f.picESPlay.MouseDown = [&f](int, int, double, double) {
        platform::PaintSpriteTile(f.picESPlay, look::Art(look::ArtKind::PlayButton), 1);
    };
    f.picESPlay.Click = [] { picESPlay_Click(); };
    f.picNote.ForEach([](int n, platform::PictureBox& b) {
        b.MouseMove = [&b, n](int, int, double, double) {
            platform::PaintSpriteTile(b, look::Art(look::ArtKind::NoteButtons), 4 * n + (NotePlaying(n) ? 4 : 3));
            SetLinkPointer(b, true);
        };
        b.MouseDown = [&b, n](int, int, double, double) {
            platform::PaintSpriteTile(b, look::Art(look::ArtKind::NoteButtons), 4 * n + (NotePlaying(n) ? 2 : 1));
        };
        b.Click = [n] { picNote_Click(n); };
    });
}

}  // namespace

// With the overlay as the QObject parent, the controls object is destroyed together with the
// overlay.
SuiteOverlayControls::SuiteOverlayControls(platform::PictureBox* overlay)
    : QObject(overlay), picES(overlay, 0, 4), labESCurrent(overlay, 0, 4), picHisES(overlay, 0, 2) {
    // The name must be set here, because SuiteControls looks the object up by it on every later
    // call.
    setObjectName(QString::fromLatin1(kOverlayControlsName));
    picESGradPhi = evaluation::SuiteGradient(true);
    picESGradOct = evaluation::SuiteGradient(false);
    picES.ForEach([](int p, platform::PictureBox& b) {
        b.show();
        b.Move(kPanelLeft[p], kPanelTop, kPanelWidth, kPanelHeight);
        b.SetFont(platform::MakeFont(QStringLiteral("Arial Narrow"), 9.75));
        b.SetForeColor(0xFFFFFF);
        b.SetScaleMode(platform::ScalePixels);
        // Each panel's picture is sized from its pixel size after the Move, so it fills the panel.
        b.SetPicture(DarkPicture(b.widthPx(), b.heightPx(), QColor(26, 34, 66), QColor(10, 12, 30)));
        b.MouseMove = [p](int, int, double, double) { picES_MouseMove(p); };
        b.Click = [p] { picES_Click(p); };
    });
    labESCurrent.ForEach([](int p, platform::Label& l) {
        l.show();
        l.SetBackStyle(0);
        l.SetAlignment(platform::AlignCenter);
        l.SetFont(platform::MakeFont(QStringLiteral("Arial"), 9.75));
        l.SetForeColor(kCurrentColour);
        l.Move(kPanelLeft[p], kCurrentTop, kPanelWidth, 255);
    });
    picHisES.ForEach([](int i, platform::PictureBox& b) {
        b.show();
        b.Move(kStripLeft[i], kStripTop, kStripWidth, kStripHeight);
        b.SetPicture(DarkPicture(b.widthPx(), b.heightPx(), QColor(22, 28, 54), QColor(12, 14, 32)));
        b.SetAutoRedraw(true);
    });
    // The constructor also sets up controls that belong to the main window itself, so it needs
    // frmMain to be loaded.
    FrmMain& f = frmMain();
    PlaceMainWindowControls(f);
    WireMainWindowControls(f);
}

// Reports whether the controls exist without creating them; it is false while the main window is
// not loaded.
bool SuiteControlsMade() {
    return frmMainSlot().Loaded() &&
           frmMain().picQZES.findChild<QObject*>(QString::fromLatin1(kOverlayControlsName), Qt::FindDirectChildrenOnly);
}

SuiteOverlayControls& SuiteControls() {
    platform::PictureBox& overlay = frmMain().picQZES;
    // The child found is taken as the controls object, which is the only object given this name
    // here.
    if (QObject* made = overlay.findChild<QObject*>(QString::fromLatin1(kOverlayControlsName), Qt::FindDirectChildrenOnly))
        return *static_cast<SuiteOverlayControls*>(made);
    // Only the first call creates the controls; every later call returns the same object.
    auto* controls = new SuiteOverlayControls(&overlay);
    // The static backgrounds become the panels' pictures, which every
    // redraw starts from.
    controls->picES.ForEach([](int p, platform::PictureBox& b) {
        // Each panel's static background is drawn and then kept as its picture, so every waterfall
        // redraw starts from it.
        evaluation::DrawSuitePanelBackground(b, p);
        b.SetPicture(b.Image());
    });
    // Sets the suite drawing's scratch step to the tick step as the controls are made.
    Evaluation.SuiteXStep = 0.026;
    return *controls;
}

// Installs the quick-scan panel and makes sure the suite controls exist.
void InitSuitePanels() {
    InstallQuickScanPanel();
    SuiteControls();
}

void DrawSuiteOverlay() {
    SuiteOverlayControls& c = SuiteControls();
    c.picES.ForEach([&c](int p, platform::PictureBox& b) {
        // Panels 0 and 1 draw with the phi gradient; panels 2 and 3 draw with the octave gradient.
        evaluation::DrawSuiteWaterfall(b, p, p < 2 ? c.picESGradPhi : c.picESGradOct);
    });
    // The current scores; none before the first second, as at the start,
    // nor while no session is in memory (after a long-scan load).
    const bool noSecond = Session.CurrentSecond < 1 || (Session.SessionSeconds < 1 && !Shell.Sampling);
    c.labESCurrent.ForEach([noSecond](int p, platform::Label& l) {
        if (noSecond) {
            l.SetCaption(QString());
            return;
        }
        // std::nearbyint rounds under the current rounding mode, which is to nearest with ties to
        // even by default; for example, 72.5 shows as 72.
        const double score = evaluation::SuitePanelScore(p, Session.CurrentSecond);
        l.SetCaption(QStringLiteral("current: ") + QString::number(static_cast<long long>(std::nearbyint(score))));
    });
    // The averages and their ratings.
    ShowSuiteAverages();
    FrmMain& f = frmMain();
    for (int p = 0; p < evaluation::kSuitePanels; ++p) {
        const SuitePanelResult& r = Evaluation.SuiteResults[static_cast<std::size_t>(p)];
        f.labESAv(p).SetCaption(QString::fromStdString(r.AverageCaption));
        f.labESResult(p).SetCaption(QString::fromStdString(r.ResultCaption));
        f.labESResult(p).SetForeColor(r.ResultColour);
        f.labESResult(p).SetFontBold(r.ResultBold);
    }
    // The first strip is drawn with true and the second with false.
    evaluation::DrawSuiteHistoryStrip(c.picHisES(0), true);
    evaluation::DrawSuiteHistoryStrip(c.picHisES(1), false);
}

// The overlay sits under the top bar, and the click map covers it at its origin. Both pictures are
// made at the overlay's pixel size, so each pixel of the click map lines up with the same pixel of
// the background.
void ShowSuiteOverlay(double width, double height) {
    FrmMain& f = frmMain();
    SuiteControls();
    f.picQZES.Move(0, f.picTopBarMain.Height(), width, height);
    f.picClickMap.Move(0, 0, width, height);
    f.picQZES.SetPicture(evaluation::SuiteBackground(f.picQZES.widthPx(), f.picQZES.heightPx()));
    f.picClickMap.SetPicture(evaluation::SuiteClickMap(f.picQZES.widthPx(), f.picQZES.heightPx()));
    f.picCloseES.Move(width - kCloseFromRight, kCloseTop);
    f.picQZES.SetVisible(true);
    f.picQZES.ZOrder(0);
    session::CloseDropDowns(session::kCloseAll);
}

namespace {
// Empty means there is no order to restore.
std::vector<int> g_panelOrderAtSuite;  // the panels bottom to top
}  // namespace

void NotePanelOrderForSuite() {
    FrmMain& f = frmMain();
    const QObjectList& stack = f.children();  // a widget's children are kept bottom to top
    g_panelOrderAtSuite.clear();
    // Starts from indices 0..kPanelCount-1 and sorts them by their widgets' positions in the
    // children list; a widget that is not a direct child has index -1 and sorts first.
    for (int m = 0; m < shell::kPanelCount; ++m) g_panelOrderAtSuite.push_back(m);
    std::sort(g_panelOrderAtSuite.begin(), g_panelOrderAtSuite.end(), [&](int a, int b) {
        return stack.indexOf(f.picModule(a).widget()) < stack.indexOf(f.picModule(b).widget());
    });
}

void RestorePanelOrderAfterSuite() {
    if (g_panelOrderAtSuite.empty()) return;
    FrmMain& f = frmMain();
    // Each under the one above it, from the top one down: the panels keep
    // their place among the main window's other controls.
    for (std::size_t i = g_panelOrderAtSuite.size() - 1; i-- > 0;)
        f.picModule(g_panelOrderAtSuite[i]).widget()->stackUnder(f.picModule(g_panelOrderAtSuite[i + 1]).widget());
    // Clearing the list makes a second restore do nothing.
    g_panelOrderAtSuite.clear();
}

// Unlike picCloseES_Click, this leaves the shown flags and the help window as they are.
void HideSuiteOverlay() {
    frmMain().picQZES.SetVisible(false);
    RestorePanelOrderAfterSuite();
}

void picQZES_MouseMove(double x, double y) {
    FrmMain& f = frmMain();
    session::CloseDropDowns(session::kCloseAll);
    Evaluation.PointedHelpAnchor = evaluation::ClickMapAnchor(
        f.picClickMap.Picture(), static_cast<int>(std::floor(x / Tpp())), static_cast<int>(std::floor(y / Tpp())));
    // The link pointer shows only over an area whose reference is not already open.
    SetLinkPointer(f.picQZES,
                   !Evaluation.PointedHelpAnchor.empty() && Evaluation.PointedHelpAnchor != Help.ShownHelpAnchor);
    // The move position is saved because Click receives no coordinates.
    Evaluation.SuiteLastX = x;
    Evaluation.SuiteLastY = y;
}

void picQZES_Click() {
    FrmMain& f = frmMain();
    Evaluation.PointedHelpAnchor =
        evaluation::ClickMapAnchor(f.picClickMap.Picture(), static_cast<int>(std::floor(Evaluation.SuiteLastX / Tpp())),
                                   static_cast<int>(std::floor(Evaluation.SuiteLastY / Tpp())));
    // Clicking an area whose reference is already shown, or clicking no area, closes help, so
    // clicks toggle the reference.
    if (!Evaluation.PointedHelpAnchor.empty() && Evaluation.PointedHelpAnchor != Help.ShownHelpAnchor)
        OpenReference(Evaluation.PointedHelpAnchor);
    else
        shell::CloseHelp();
}

void picES_MouseMove(int p) {
    session::CloseDropDowns(session::kCloseAll);
    // Anywhere over a panel, the anchor is the panels' one.
    Evaluation.PointedHelpAnchor = kPanelsAnchor;
    SetLinkPointer(SuiteControls().picES(p), Help.ShownHelpAnchor != kPanelsAnchor);
}

void picES_Click(int) {
    // The comparison uses the pointed anchor left by the last move.
    if (Evaluation.PointedHelpAnchor != Help.ShownHelpAnchor) {
        Evaluation.PointedHelpAnchor = kPanelsAnchor;
        OpenReference(kPanelsAnchor);
    } else {
        shell::CloseHelp();
    }
}

// Closing hides the overlay, restores the panel order, clears both shown flags and closes help.
void picCloseES_Click() {
    frmMain().picQZES.SetVisible(false);
    RestorePanelOrderAfterSuite();
    Evaluation.EmpiricalSuiteShown = false;
    session::TellViewShownChanged();
    Evaluation.SuiteInputShown = false;
    shell::CloseHelp();
}

void picESPlay_Click() {
    FrmMain& f = frmMain();
    // A second click brings the overlay back to the front and clears the flag; the input panel is
    // left as it is.
    if (Evaluation.SuiteInputShown) {
        f.picQZES.ZOrder(0);
        Evaluation.SuiteInputShown = false;
        return;
    }
    shell::SetPanelMenuTick(kInputModule, true);
    shell::Panels().SetPanelVisible(kInputModule, true);
    shell::Panels().BringPanelToFront(kInputModule);
    Evaluation.SuiteInputShown = true;
}

void picNote_Click(int n) {
    const int scheme = NoteScheme(n);
    // When this note is not the one playing, its scheme is set with the sound off, so the toggle
    // that follows starts from silence on this note. When this note is playing, the state is left
    // as it is for the toggle.
    if (!(Feedback.RewardSoundOn && Feedback.RewardScheme == scheme)) {
        Feedback.RewardSoundOn = false;
        Feedback.RewardScheme = static_cast<std::int16_t>(scheme);
    }
    session::CloseDropDowns(session::kCloseAll);
    feedback::ToggleRewardSound();
}

}  // namespace evaluation
