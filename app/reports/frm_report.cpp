/*
 * Builds the session report window and its moving ghost, then keeps the window's controls in step
 * with the shared Document, Session and Evaluation state. The constructor places every control at
 * its design place in twips and connects the handlers, and Form_Load gives the window its drawn
 * background and rounded outline. Edits, copy, paste, clear and lock all read and set the Document
 * flags. They show what is usable only through each action label's fore colour. A press in the top
 * strip shows the ghost, mouse moves drag it, and the release moves the window to the ghost's
 * corner.
 */
#include "app/reports/frm_report.h"

#include <QAbstractScrollArea>
#include <QPainter>

#include <algorithm>
#include <QPainterPath>

#include <cmath>

#include "app/evaluation/state.h"
#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/reports/document_window.h"
#include "app/reports/state.h"
#include "app/session/hooks.h"
#include "app/session/session_document.h"
#include "app/session/state.h"
#include "app/session/text_numbers.h"
#include "platform/forms/caption_fit.h"
#include "platform/forms/region.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"
#include "platform/valuefile.h"

namespace {

using platform::Image;
using platform::Label;
using platform::TextBox;

// Design sizes in twips.
constexpr double kReportWidth = 9705;
// Where the paste command sits, right of the copy command.
constexpr double kPasteLeftTwips = 2280;
// The clear and lock commands' designed places, and the lock mark's offset
// left of its caption.
constexpr double kClearLeftTwips = 3480;
constexpr double kLockLeftTwips = 8190;
constexpr double kLockMarkOffsetTwips = 270;
constexpr double kReportHeight = 6810;
// The ghost is 330 twips narrower and 300 lower than the window; Form_MouseUp takes only its
// top-left corner, so the difference in size never reaches the window.
constexpr double kGhostWidth = 9375;
constexpr double kGhostHeight = 6510;
// The strip at the top by which the window is moved, in pixels.
constexpr int kGrabStripPixels = 30;
// The ghost picture's white edge, drawn 2 px wide one pixel in.
constexpr int kGhostEdgePixels = 3;

constexpr std::uint32_t kTitleBack = 0xD0D0D0;
constexpr std::uint32_t kFieldBack = 0xE0E0E0;
constexpr std::uint32_t kFieldFore = 0x404040;
// Fills the top kGrabStripPixels rows of the background, the same band inGrabStrip tests in twips,
// so the drawn strip is where a press starts a move.
constexpr QRgb kStripColour = qRgb(0x67, 0x48, 0x57);
constexpr QRgb kPageColour = qRgb(0xEC, 0xEC, 0xEC);

// Picture sizes follow the screen's twips per pixel, so that the artwork
// covers the window whatever the resolution.
QSize PixelSize(double widthTwips, double heightTwips) {
    return {platform::TwipsToPixelsX(widthTwips), platform::TwipsToPixelsY(heightTwips)};
}

QImage BackgroundPicture(QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(kPageColour);
    QPainter p(&img);
    p.fillRect(QRect(0, 0, size.width(), kGrabStripPixels), kStripColour);
    p.setPen(QColor(0xB0, 0xB0, 0xB0));
    // With a one-pixel pen the rectangle reaches width - 1 and height - 1, the last pixels, so the
    // border lies inside the image on all four sides.
    p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    return img;
}

QImage GhostPicture(QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0x80, 0x80, 0x90));
    QPainter p(&img);
    p.setPen(QPen(Qt::white, 2));
    p.drawRect(QRect(1, 1, size.width() - 3, size.height() - 3));
    return img;
}

// The window's outline: a rectangle with rounded corners.
QRegion ReportOutline(QSize size) {
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter p(&mask);
    // Antialiasing is off so every mask pixel is either fully filled or empty, and the region
    // taken from it has hard edges with no half-covered corner pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, size.width(), size.height()), 14, 14);
    p.fillPath(path, Qt::black);
    p.end();
    return platform::RegionFromMask(mask);
}

QImage CheckMark() {
    QImage img(14, 14, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x60, 0x30), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(2, 7.5), QPointF(5.5, 11), QPointF(12, 3)}));
    return img;
}

QImage LockMark() {
    QImage img(14, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x60, 0x40, 0x20), 2));
    // Qt measures arc angles in sixteenths of a degree, so 0 to 180 * 16 draws the upper half of
    // the ellipse as the shackle above the body filled below it.
    p.drawArc(QRectF(3, 1, 8, 10), 0, 180 * 16);
    p.fillRect(QRectF(1, 7, 12, 8), QColor(0xB0, 0x80, 0x30));
    return img;
}

QString BoxTextOf(const std::string& item) { return QString::fromStdString(session::DocumentTextShown(item)); }

void Place(platform::ControlBase& c, double left, double top, double width, double height) {
    c.Move(left, top, width, height);
}

void StyleCaption(Label& l, const QString& caption, double points = 9.75) {
    l.SetFont(platform::MakeFont(QStringLiteral("Arial"), points, true));
    l.SetForeColor(kFieldFore);
    l.SetBackStyle(0);
    l.SetAutoSize(true);
    l.SetCaption(caption);
}

void StyleField(TextBox& t) {
    t.SetFont(platform::MakeFont(QStringLiteral("Arial"), 9.75, true));
    t.SetForeColor(kFieldFore);
    t.SetBackColor(kFieldBack);
    t.SetBorderStyle(0);
}

}  // namespace

// --- the ghost window ---------------------------------------------------------

FrmSRFrame::FrmSRFrame() {
    SetShowInTaskbar(false);
    // The ghost starts at the screen's corner; Form_MouseDown moves it onto the report window
    // before showing it.
    Move(0, 0, kGhostWidth, kGhostHeight);
}

void FrmSRFrame::Form_Load() {
    SetAlpha(50);
    SetPicture(GhostPicture(PixelSize(kGhostWidth, kGhostHeight)));
    // Without a compositor the grey block would hide where it is going;
    // only its white edge shows then.
    SetRingFallback(kGhostEdgePixels);
}

// Hiding the ghost leaves the report's moving_ as it is; the report's next mouse-up still moves
// the window to the ghost's last place.
void FrmSRFrame::Form_DblClick() { Hide(); }

// --- the report window ----------------------------------------------------------

FrmReport::FrmReport() {
    SetShowInTaskbar(false);
    // Closing the window by the system routes through the X label's handler, so the document is
    // stored, the shown flag cleared and the change announced whichever way the window closes.
    SetCloseRule([this] { LabClose_Click(); });
    SetBackColor(0xFFFFFF);
    Move(0, 0, kReportWidth, kReportHeight);

    // Title.
    StyleCaption(labTitle, QString());
    Place(labTitle, 240, 540, 1500, 270);
    StyleField(tbSD(session::kDocumentTitle));
    tbSD(session::kDocumentTitle).SetFont(platform::MakeFont(QStringLiteral("Arial"), 14.25, false));
    tbSD(session::kDocumentTitle).SetBackColor(kTitleBack);
    Place(tbSD(session::kDocumentTitle), 240, 810, 9225, 420);

    // Session: supervisor, location, date, time.
    StyleCaption(labSD(0), QString(), 11.25);
    Place(labSD(0), 240, 1350, 2000, 300);
    // Labels and boxes 1 to 4 are styled by number but placed by name below; BoxCaption pairs box
    // i with label i for these, so the numbers and the names must stay aligned.
    for (int i = 1; i <= 4; ++i) {
        StyleCaption(labSD(i), QString());
        StyleField(tbSD(i));
    }
    Place(labSD(1), 240, 1710, 1400, 270);
    Place(tbSD(session::kDocumentSupervisor), 1680, 1680, 3000, 300);
    Place(labSD(2), 240, 2070, 1400, 270);
    Place(tbSD(session::kDocumentLocation), 1680, 2040, 3000, 300);
    Place(labSD(3), 240, 2430, 1400, 270);
    Place(tbSD(session::kDocumentDate), 1680, 2400, 1320, 300);
    Place(labSD(4), 3120, 2430, 600, 270);
    Place(tbSD(session::kDocumentTime), 3720, 2400, 960, 300);
    // Boxes 3 and 4, placed as date and time above, are disabled, so the user cannot type into
    // them.
    for (int i = 3; i <= 4; ++i) {
        tbSD(i).SetEnabled(false);
        tbSD(i).SetAlignment(platform::AlignCenter);
    }

    // Subject: name, age, sex, occupation.
    StyleCaption(labSD(5), QString(), 11.25);
    Place(labSD(5), 4965, 1350, 2000, 300);
    StyleCaption(labSD(6), QString());
    StyleCaption(labSD(7), QString());
    StyleCaption(labSD(8), QString());
    // Boxes 5 to 7 are the name, age and occupation boxes placed below; BoxCaption maps each to
    // the label one index higher.
    for (int i = 5; i <= 7; ++i) StyleField(tbSD(i));
    Place(labSD(6), 4965, 1710, 1400, 270);
    Place(tbSD(session::kDocumentName), 6405, 1680, 3060, 300);
    Place(labSD(7), 4965, 2070, 1400, 270);
    Place(tbSD(session::kDocumentAge), 6405, 2040, 600, 300);
    tbSD(session::kDocumentAge).SetMaxLength(3);
    Place(labSD(8), 4965, 2430, 1400, 270);
    Place(tbSD(session::kDocumentOccupation), 6405, 2400, 3060, 300);
    const char* sexCaptions[] = {"Male", "Female"};
    for (int i = 0; i <= 1; ++i) {
        StyleCaption(labMF(i), QString::fromLatin1(sexCaptions[i]), 8.25);
        imMF(i).SetPicture(CheckMark());
    }
    Place(labMF(0), 7500, 2085, 700, 240);
    imMF(0).Move(7260, 2085);
    Place(labMF(1), 8580, 2085, 800, 240);
    imMF(1).Move(8340, 2085);
    // Only the first mark shows at start, so a new window reads as the first choice until
    // labMF_Click picks otherwise.
    imMF(1).SetVisible(false);

    // Remarks, results, report subject: several lines each.
    StyleCaption(labSD(9), QString());
    StyleCaption(labSD(10), QString(), 11.25);
    StyleCaption(labSD(11), QString());
    StyleCaption(labSD(12), QString());
    StyleCaption(labSD(13), QString());
    // Boxes 8 to 11 take several lines: remarks, summary, conclusion and report subject, captioned
    // by labels 9, 11, 12 and 13.
    for (int i = 8; i <= 11; ++i) {
        tbSD(i).SetMultiLine(true);
        StyleField(tbSD(i));
    }
    tbSD(session::kDocumentConclusion).SetScrollBars(2);
    // The analysis box shows its scroll bar at all times, not only once the
    // text overflows.
    if (auto* editor = qobject_cast<QAbstractScrollArea*>(tbSD(session::kDocumentConclusion).editor()))
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Place(labSD(9), 240, 2820, 5000, 270);
    Place(tbSD(session::kDocumentRemarks), 240, 3090, 9225, 660);
    Place(labSD(10), 240, 3840, 2000, 300);
    Place(labSD(11), 240, 4170, 3000, 270);
    Place(tbSD(session::kDocumentSummary), 240, 4440, 4500, 840);
    Place(labSD(12), 4965, 4170, 4000, 270);
    Place(tbSD(session::kDocumentConclusion), 4965, 4440, 4500, 840);
    Place(labSD(13), 240, 5370, 4000, 270);
    Place(tbSD(session::kDocumentReportSubject), 240, 5640, 9225, 480);

    // Commands, lock and file line.
    StyleCaption(labCopyDoc, QString(), 8.25);
    StyleCaption(labPasteDoc, QString(), 8.25);
    StyleCaption(labClrDoc, QString(), 8.25);
    StyleCaption(labLockDoc, QString(), 8.25);
    Place(labCopyDoc, 240, 6240, 1900, 240);
    Place(labPasteDoc, kPasteLeftTwips, 6240, 900, 240);
    Place(labClrDoc, kClearLeftTwips, 6240, 1500, 240);
    imLockDoc.SetPicture(LockMark());
    imLockDoc.Move(kLockLeftTwips - kLockMarkOffsetTwips, 6225);
    imLockDoc.SetVisible(false);
    Place(labLockDoc, kLockLeftTwips, 6240, 1300, 240);
    StyleCaption(labFN, QStringLiteral("file: "), 8.25);
    // Auto-size is turned off after styling so a long path keeps the fixed 9225-twip width rather
    // than growing the label past the window.
    labFN.SetAutoSize(false);
    Place(labFN, 240, 6510, 9225, 240);

    StyleCaption(LabClose, QStringLiteral("X"), 11.25);
    LabClose.SetForeColor(0xFFFFFF);
    Place(LabClose, 9300, 60, 240, 300);

    // ActionActive reads the fore colour, so these calls set the starting state: copy, paste and
    // clear dimmed, lock usable.
    SetActionActive(labCopyDoc, false);
    SetActionActive(labPasteDoc, false);
    SetActionActive(labClrDoc, false);
    SetActionActive(labLockDoc, true);

    // No box takes more than the file's reader takes of one value, counted
    // as the file holds it: a line break is CR LF, every other character one
    // byte in the file's code page. The limit holds for typing, pasting by
    // key or menu and dropping alike.
    tbSD.Wire([](int i, TextBox& box) {
        // Box 6, captioned by labSD(7) beside the age box, is left out and keeps its
        // three-character limit; every other box gets the value limit.
        if (i != 6) box.SetMaxLength(static_cast<int>(platform::kMaxValueBytes));
    });
    tbSD.Wire([this](int i, TextBox& box) { box.Change = [this, i] { tbSD_Change(i); }; });
    labMF.Wire([this](int i, Label& l) { l.Click = [this, i] { labMF_Click(i); }; });
    labCopyDoc.Click = [this] { labCopyDoc_Click(); };
    labPasteDoc.Click = [this] { labPasteDoc_Click(); };
    labClrDoc.Click = [this] { labClrDoc_Click(); };
    labLockDoc.Click = [this] { labLockDoc_Click(); };
    LabClose.Click = [this] { LabClose_Click(); };
}

void FrmReport::Form_Load() {
    const QSize size = PixelSize(kReportWidth, kReportHeight);
    // Picture and outline are made from the same pixel size, so the rounded region matches the
    // drawn artwork at any screen resolution.
    SetPicture(BackgroundPicture(size));
    SetShape(ReportOutline(size));
    SetTopMost(true);
}

void FrmReport::SetActionActive(Label& label, bool active) {
    // The fore colour is the only record of whether an action is usable; ActionActive compares it
    // with kReportActionActive.
    label.SetForeColor(active ? reports::kReportActionActive : reports::kReportActionDimmed);
}

void FrmReport::SetFileLine(const std::string& path) {
    fileLinePath_ = path;
    // The path is kept apart from the caption, so a later call can build the line again in another
    // language from the same path.
    labFN.SetCaption(QString::fromStdString(session::Txt(session::kTxtFile) + ": " + path));
}

// Example: box 5 gives labSD(6), box 8 gives labSD(9), box 9 gives labSD(11); labSD(10) heads the
// results section and captions no box.
const platform::Label& FrmReport::BoxCaption(int box) const {
    // Labels 0, 5 and 10 head sections, so the boxes after each skip one.
    if (box <= 0) return labTitle;
    if (box <= 4) return labSD(box);
    if (box <= 7) return labSD(box + 1);
    if (box == 8) return labSD(9);
    return labSD(box + 2);
}

// Called only after the handlers' own lock checks; it re-enables clear and copy, and paste only
// when the program's clipboard holds texts.
void FrmReport::markEdited() {
    Document.DocumentCleared = false;
    Document.DocumentJustPasted = false;
    SetActionActive(labClrDoc, true);
    SetActionActive(labCopyDoc, true);
    if (Document.DocumentClipboardFull) SetActionActive(labPasteDoc, true);
}

void FrmReport::tbSD_Change(int index) {
    TextBox& box = tbSD(index);
    // While locked, each change is undone by writing the stored item back into the box, so the box
    // never differs from the document.
    if (Document.DocumentLocked) {
        box.SetText(BoxTextOf(Document.SessionDocument[static_cast<std::size_t>(index)]));
        return;
    }
    // Only an edit in recording mode marks the session unsaved, while a sex choice marks it in any
    // mode.
    if (Evaluation.EvaluationMode == evaluation::kEvaluationRecording) Session.SessionUnsaved = true;
    markEdited();
    // The file format cannot hold a double quote inside a text.
    QString text = box.Text();
    if (text.contains(QLatin1Char('"'))) {
        text.replace(QLatin1Char('"'), QLatin1Char('\''));
        box.SetText(text);
        // The caret goes to the end after the replaced text is set; typing He said "hi leaves He
        // said 'hi with the caret after it.
        box.SetSelStart(static_cast<int>(box.Text().size()));
    }
}

void FrmReport::labMF_Click(int index) {
    if (Document.DocumentLocked) return;
    Session.SessionUnsaved = true;
    markEdited();
    imMF(0).SetVisible(index == 0);
    imMF(1).SetVisible(index != 0);
}

void FrmReport::labCopyDoc_Click() {
    // A cleared document has nothing to copy, so the clipboard keeps whatever it held before.
    if (Document.DocumentCleared) return;
    reports::StoreSessionDocument();
    // The texts as typed: the document's bytes would give a character the
    // file's code page lacks back as "?", which a save would then write.
    for (int i = 0; i < session::kDocumentBoxes; ++i)
        Document.DocumentClipboard[static_cast<std::size_t>(i)] = tbSD(i).Text().toStdString();
    // Paste lights up only on an unlocked document, but the clipboard counts as full either way,
    // so unlocking can re-enable paste later.
    if (!Document.DocumentLocked) SetActionActive(labPasteDoc, true);
    Document.DocumentClipboardFull = true;
}

void FrmReport::labPasteDoc_Click() {
    if (Document.DocumentLocked || !Document.DocumentClipboardFull) return;
    for (int i = 0; i < session::kDocumentBoxes; ++i)
        Document.SessionDocument[static_cast<std::size_t>(i)] =
            session::DocumentItemOf(Document.DocumentClipboard[static_cast<std::size_t>(i)]);
    reports::ShowSessionDocument();
    // The boxes get the texts as they were typed; a save refuses what the
    // code page cannot hold, naming it, rather than writing "?".
    for (int i = 0; i < session::kDocumentBoxes; ++i)
        tbSD(i).SetText(QString::fromStdString(Document.DocumentClipboard[static_cast<std::size_t>(i)]));
    // Dimming and the just-pasted flag come after the boxes are filled, so anything the change
    // handlers set during the fill is overridden; the next edit clears the flag through
    // markEdited.
    SetActionActive(labPasteDoc, false);
    SetActionActive(labCopyDoc, false);
    Document.DocumentJustPasted = true;
}

void FrmReport::labClrDoc_Click() {
    if (Document.DocumentLocked || Document.DocumentCleared) return;
    if (session::ShowMessage(session::kMsgClearDocument, session::MsgOk + session::MsgCancel) == session::MsgOk)
        reports::ClearSessionDocument();
    // Top-most is set again after the message box, whichever button was pressed.
    SetTopMost(true);
}

void FrmReport::labLockDoc_Click() {
    if (Evaluation.EvaluationMode != evaluation::kEvaluationRecording) {
        session::ShowMessage(session::kMsgLockOnlyLoaded, session::MsgOk);
        return;
    }
    if (Document.DocumentLocked) {
        bool unlock = true;
        // A lock read from a file asks before it is lifted; a lock set in this session is lifted
        // at once.
        if (Document.DocumentLockFromFile)
            unlock = session::ShowMessage(session::kMsgUnlockDocument, session::MsgOk + session::MsgCancel) == session::MsgOk;
        if (!unlock) return;
        imLockDoc.SetVisible(false);
        Document.DocumentLocked = false;
        SetActionActive(labClrDoc, true);
        // Paste returns only while the clipboard is full and the last action was not a paste; copy
        // is left as it was.
        if (Document.DocumentClipboardFull && !Document.DocumentJustPasted) SetActionActive(labPasteDoc, true);
        Document.DocumentLockFromFile = false;
        return;
    }
    imLockDoc.SetVisible(true);
    Document.DocumentLocked = true;
    // Locking stores the boxes into the document, so the restores in tbSD_Change write back what
    // was shown when the lock was set.
    reports::StoreSessionDocument();
    SetActionActive(labClrDoc, false);
    SetActionActive(labPasteDoc, false);
}

void FrmReport::LabClose_Click() {
    reports::StoreSessionDocument();
    Hide();
    Reports.SessionReportShown = false;
    session::TellViewShownChanged();
}

// --- placing ------------------------------------------------------------------

void FrmReport::OpenOver(const platform::Form& main) {
    FitActionCaptions();
    if (!placed_) {
        placed_ = true;
        // Example: a main window at left 1000 and 12000 wide puts the 9705-twip report at 1000 +
        // (12000 - 9705) / 2 = 2147.5.
        Move(main.Left() + (main.Width() - Width()) / 2, main.Top() + (main.Height() - Height()) / 2);
    }
    Show();
}

void FrmReport::FitActionCaptions() {
    constexpr double kGapTwips = 90, kMinPoints = 6.0;
    constexpr double kActionPoints = 8.25;
    const auto right = [](const Label& l) { return l.Left() + l.Width(); };
    // Copy gets the room up to the paste command's place less the gap: 2280 - 240 - 90 = 1950
    // twips at its design left.
    platform::FitLabel(labCopyDoc, kActionPoints, kPasteLeftTwips - labCopyDoc.Left() - kGapTwips, kMinPoints);
    // If copy cannot shrink into its room, paste starts 90 twips after copy's right edge;
    // otherwise it stays at 2280.
    labPasteDoc.SetLeft(std::max(kPasteLeftTwips, right(labCopyDoc) + kGapTwips));
    platform::FitLabel(labPasteDoc, kActionPoints, kClearLeftTwips - labPasteDoc.Left() - kGapTwips, kMinPoints);
    labClrDoc.SetLeft(std::max(kClearLeftTwips, right(labPasteDoc) + kGapTwips));
    // The lock command ends before the window's edge, its mark before it,
    // and both after the clear command at its designed face.
    labClrDoc.SetFontSize(kActionPoints);
    const double edge = Width() - kGapTwips;
    const double lockFrom = right(labClrDoc) + kGapTwips + kLockMarkOffsetTwips;
    // At design width, with clear at 3480 and 1500 wide, lockFrom is 3480 + 1500 + 90 + 270 = 5340
    // and the edge 9705 - 90 = 9615, so lock gets 9615 - 5340 = 4275 twips.
    platform::FitLabel(labLockDoc, kActionPoints, edge - std::min(kLockLeftTwips, lockFrom), kMinPoints);
    // Continuing the example, a lock label 1300 wide has 9615 - 1300 = 8315, capped at 8190, so it
    // sits at its design place with its mark at 7920.
    labLockDoc.SetLeft(std::max(lockFrom, std::min(kLockLeftTwips, edge - labLockDoc.Width())));
    imLockDoc.SetLeft(labLockDoc.Left() - kLockMarkOffsetTwips);
}

// --- moving by the ghost window ------------------------------------------------

bool FrmReport::inGrabStrip(double y) const { return y >= 0 && y < platform::PixelsToTwipsY(kGrabStripPixels); }

void FrmReport::Form_MouseMove(int button, int, double x, double y) {
    if (button == 0) {
        if (inGrabStrip(y))
            setCursor(Qt::OpenHandCursor);
        else
            unsetCursor();
        // With no button down, the latest position is kept so a drag has an anchor; Form_MouseDown
        // sets it again at the press.
        GrabX = static_cast<std::int32_t>(std::nearbyint(x));
        GrabY = static_cast<std::int32_t>(std::nearbyint(y));
        return;
    }
    // The window itself stays put during the drag, so x - GrabX is the offset moved so far: with
    // Left 3000, GrabX 600 and x 900 the ghost goes to 3300.
    if (moving_ && (button & 1)) frmSRFrame().Move(Left() + x - GrabX, Top() + y - GrabY);
}

void FrmReport::Form_MouseDown(int, int, double x, double y) {
    // A press below the strip starts no move, and moving_ stays false, so the matching mouse-up
    // does nothing.
    if (!inGrabStrip(y)) return;
    // The press point is the anchor even when no move came before it.
    GrabX = static_cast<std::int32_t>(std::nearbyint(x));
    GrabY = static_cast<std::int32_t>(std::nearbyint(y));
    FrmSRFrame& ghost = frmSRFrame();
    ghost.SetTopMost(true);
    // The ghost starts on the window's own corner, so the first drag step moves it from where the
    // window is.
    ghost.Move(Left(), Top());
    ghost.Show();
    moving_ = true;
}

void FrmReport::Form_MouseUp(int, int, double, double) {
    if (!moving_) return;
    // moving_ is cleared before the move, so mouse events raised while the window moves cannot
    // drag the ghost again.
    moving_ = false;
    FrmSRFrame& ghost = frmSRFrame();
    ghost.Hide();
    // The ghost is smaller than the window: only its place is taken.
    Move(ghost.Left(), ghost.Top());
}
