// The reward page (scheme strip, threshold drag, sound switch) and the
// sound page (device list, instrument window, sound-test pad) of the
// settings window.
#include <cmath>

#include "app/analysis/state.h"
#include "app/evaluation/state.h"
#include "app/feedback/frm_settings.h"
#include "app/feedback/midi_out.h"
#include "app/feedback/reward_sound.h"
#include "app/feedback/state.h"
#include "app/panels/coherence_panel.h"
#include "app/panels/history_panel.h"
#include "app/session/message_box.h"
#include "app/session/sentences.h"
#include "app/session/text_numbers.h"
#include "app/look/artwork.h"
#include "platform/forms/caption_fit.h"
#include "platform/forms/sprite.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"
#include "platform/paths.h"

namespace {

using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;
using platform::TwipsToPixelsX;

// Colours of list text and of the hovered or highlighted row.
constexpr std::uint32_t kListText = 0x16376B;
constexpr std::uint32_t kListHighlight = 0xFFFFFF;
// A mid tone, so the white row under the pointer reads as well as the rest.
constexpr std::uint32_t kListGround = 0xC8B4A6;
// Pen colour of the threshold line on the reward strip.
constexpr std::uint32_t kThresholdColour = 0x006C6C;
constexpr int kNotMaskPen = 8;
constexpr int kLeftButton = 1;
// Entries 1 and 2 are blank padding, so that program 0 can stand in the middle (third) of the five
// rows.
constexpr int kFirstEntry = 3;  // entry of General MIDI program 0
constexpr int kListRows = 5;
// Each twip of vertical drag scrolls the instrument list by four twips.
constexpr double kScrollPerTwip = 4;
// Height of the pad's scale. A threshold t is drawn at t / 100 of it.
constexpr double kPadTop = 106;
// The score given to both notes of the chord played when a new instrument is reached.
constexpr double kTestChordScore = 50;
// A pad axis must move by more than this before a new chord plays: 3 steps on h do, 2 do not.
constexpr int kPadHStep = 2, kPadVStep = 1;
constexpr double kListPoints = 9.75;
// Kept free at the right end of a list row.
constexpr int kListRightMarginPx = 3;

// A list row from x to the list's right edge: the largest face, from the
// list's own down, at which the whole text fits; a text too long even at
// the smallest face (a port name of the system) ends in an ellipsis there.
void PrintListRow(platform::PictureBox& list, const QString& text, double x, double y) {
    // The design face grows with the screen scale. The room left is the list width minus x and a
    // three-pixel margin.
    const double design = kListPoints * FrmSettings::ScreenScale();
    const double room = list.ScaleWidth() - x - PixelsToTwipsX(kListRightMarginPx);
    // FittedPoints tries faces between the design size and the floor. The probe sets each one on
    // the list itself to measure it, so 265 sets the chosen face again.
    const double size = platform::FittedPoints(design, platform::kCaptionFloorPoints * FrmSettings::ScreenScale(), room,
                                               [&list, &text](double p) {
                                                   list.SetFontSize(p);
                                                   return list.TextWidth(text);
                                               });
    list.SetFontSize(size);
    QString shown = text;
    // Characters are dropped from the end until the text plus the ellipsis fits. If nothing fits,
    // only the ellipsis is printed.
    if (list.TextWidth(shown) > room) {
        const QString ellipsis = QStringLiteral("\u2026");
        while (!shown.isEmpty() && list.TextWidth(shown + ellipsis) > room) shown.chop(1);
        shown += ellipsis;
    }
    list.SetCurrentX(x);
    list.SetCurrentY(y);
    list.Print(shown);
    // The design face is put back, so other prints on this list start from it.
    list.SetFontSize(design);
}

// The centre line's colour for the reward scheme; none outside 1..7.
std::optional<std::uint32_t> CentreLineColour(int scheme) {
    if (scheme == 1) return 0xFFD7D7;
    if (scheme >= 2 && scheme <= 4) return 0xE98283;
    if (scheme >= 5 && scheme <= 7) return 0x4447E1;
    return std::nullopt;
}

}  // namespace

// Page 6 holds the reward scheme strip, the threshold label, the sound switch and the button to
// the sound page. Page 9 holds the device list, the instrument list, the test pad, the left/right
// label and the return button.
void FrmSettings::BuildSound() {
    platform::PictureBox& reward = picSettings(6);
    platform::PictureBox& sound = picSettings(9);
    for (platform::PictureBox* src : {&picBFOnOffSrc, &picBFPSrc, &picSoundSelSrc, &picReturnSrc}) src->SetVisible(false);

    picBFP.setParent(&reward);
    picBFP.Move(600, 840, 3600, 1800);
    picBFPSrc.SetPicture(look::RewardSchemeStrip(TwipsToPixelsX(3600), TwipsToPixelsX(1800)));
    picBFP.SetDrawWidth(2);
    // The threshold line is drawn in this pen mode with a two-pixel width on top of the scheme
    // picture.
    picBFP.SetDrawMode(kNotMaskPen);
    picBFP.SetForeColor(kThresholdColour);
    picBFP.MouseMove = [this](int button, int, double x, double y) { picBFP_MouseMove(button, x, y); };
    picBFP.MouseUp = [this](int, int, double, double) { picBFP_MouseUp(); };
    labPct.setParent(&reward);
    labPct.SetFont(platform::MakeFont(QStringLiteral("Arial"), 9.75, true));
    labPct.SetBackStyle(0);
    labPct.SetForeColor(kListText);
    labPct.SetAutoSize(true);
    labPct.Move(4320, 840);

    picBFOnOff.setParent(&reward);
    picBFOnOff.Move(5160, 840, 540, 540);
    picBFOnOffSrc.SetPicture(
        look::SoundSwitchStrip(TwipsToPixelsX(540), TwipsToPixelsX(540), look::SettingsPageColour(6)));
    // The switch's tile depends on whether reward sound is on: on, 4 for hover and 3 for press;
    // off, 2 and 1.
    picBFOnOff.MouseMove = [this](int, int, double, double) {
        platform::PaintSpriteTile(picBFOnOff, picBFOnOffSrc, Feedback.RewardSoundOn ? 4 : 2);
    };
    picBFOnOff.MouseDown = [this](int, int, double, double) {
        platform::PaintSpriteTile(picBFOnOff, picBFOnOffSrc, Feedback.RewardSoundOn ? 3 : 1);
    };
    picBFOnOff.MouseUp = [](int, int, double, double) {
        // With the suite shown only its own two schemes may sound.
        if (Evaluation.EmpiricalSuiteShown && Feedback.RewardScheme <= 7 && !Feedback.RewardSoundOn) return;
        feedback::ToggleRewardSound();
    };
    picSoundSelect.setParent(&reward);
    picSoundSelect.Move(5160, 2280, 540, 360);
    picSoundSelSrc.SetPicture(
        look::PageButtonStrip(TwipsToPixelsX(540), TwipsToPixelsX(360), true, look::SettingsPageColour(6)));
    picSoundSelect.MouseMove = [this](int, int, double, double) { platform::PaintSpriteTile(picSoundSelect, picSoundSelSrc, 2); };
    picSoundSelect.MouseDown = [this](int, int, double, double) { platform::PaintSpriteTile(picSoundSelect, picSoundSelSrc, 1); };
    picSoundSelect.Click = [this] { ShowSoundPage(); };

    picReturn.setParent(&sound);
    picReturn.Move(240, 2640, 540, 360);
    picReturnSrc.SetPicture(look::PageButtonStrip(TwipsToPixelsX(540), TwipsToPixelsX(360), false,
                                                  look::SettingsPageColour(9)));
    picReturn.MouseMove = [this](int, int, double, double) { platform::PaintSpriteTile(picReturn, picReturnSrc, 2); };
    picReturn.MouseDown = [this](int, int, double, double) { platform::PaintSpriteTile(picReturn, picReturnSrc, 1); };
    // Going back redoes the whole reward page, so a device chosen on the sound page is opened
    // there if none is open.
    picReturn.Click = [this] {
        ShowPage(6);
        PrepareRewardPage();
    };
    const QFont listFont = platform::MakeFont(QStringLiteral("Arial"), kListPoints, true);
    picDevList.setParent(&sound);
    picDevList.Move(240, 780, 2700, 1740);
    picDevList.SetFont(listFont);
    picDevList.SetAutoRedraw(true);
    picDevList.SetBackColor(kListGround);
    picDevList.MouseMove = [this](int button, int, double, double y) { picDevList_MouseMove(button, y); };
    picDevList.MouseDown = [this](int, int, double, double y) { picDevList_MouseDown(y); };
    // On release the pressed device row is drawn highlighted. A release outside the rows leaves
    // the list as it is.
    picDevList.MouseUp = [this](int, int, double, double y) {
        const int r = feedback::DeviceRowAt(y, RowHeight);
        if (r >= 0 && r < static_cast<int>(Feedback.MidiDevices.size())) DrawMidiDeviceList(r);
    };
    imDev.setParent(&picDevList);
    imDev.SetPicture(look::CheckMark(12, false));
    imDev.SetVisible(false);

    picMidiList.setParent(&sound);
    picMidiList.Move(3120, 780, 1800, 1740);
    picMidiList.SetFont(listFont);
    picMidiList.SetAutoRedraw(true);
    picMidiList.SetBackColor(kListGround);
    picMidiList.SetMousePointer(platform::PointerSizeNS);
    // A press draws the current instrument highlighted: a positive entry asks for the highlight, a
    // negative one for a plain draw.
    picMidiList.MouseDown = [this](int, int, double, double) { DrawInstrumentList(Feedback.MidiInstrument + kFirstEntry); };
    picMidiList.MouseMove = [this](int button, int, double, double y) { picMidiList_MouseMove(button, y); };
    picMidiList.MouseUp = [this](int, int, double, double) {
        // The reached scroll becomes the base of the next drag, so the list goes on from where it
        // stopped.
        InstrumentSaved = InstrumentScroll;
        DrawInstrumentList(-(Feedback.MidiInstrument + kFirstEntry));
    };

    picST.setParent(&sound);
    picST.Move(5100, 780, 960, 1740);
    picST.SetBackColor(0x302020);
    picST.SetMousePointer(platform::PointerSizeAll);
    picST.MouseMove = [this](int button, int, double x, double y) { picST_MouseMove(button, x, y); };
    picST.MouseUp = [this](int, int, double, double) { Pad.Release(); };

    labLR.setParent(&sound);
    labLR.SetFont(listFont);
    labLR.SetBackStyle(0);
    labLR.SetForeColor(kListText);
    labLR.SetAutoSize(true);
    labLR.Move(3120, 2700);
    labLR.Click = [] { feedback::ToggleSoundLR(); };
}

void FrmSettings::PrepareRewardPage() {
    // The preparation yields; a pointer move meanwhile must not start it
    // again inside itself.
    platform::ReentryGuard guard(PreparingRewardPage);
    if (!guard) return;
    // The scheme strip is painted while AutoRedraw is on and the threshold line after it is off,
    // the same split that every scheme change in this file uses.
    SchemeSelector.Start(Feedback.RewardScheme);
    picBFP.SetAutoRedraw(true);
    platform::PaintSpriteTile(picBFP, picBFPSrc, Feedback.RewardScheme);
    feedback::ShowRewardScheme(Feedback.RewardScheme);
    picBFP.SetAutoRedraw(false);
    picBFP.Cls();
    // The shown threshold starts again from the stored one, discarding any drag that was left
    // unreleased.
    ShownThreshold = Feedback.SoundThreshold;
    DrawSoundThreshold(Feedback.RewardScheme, Feedback.SoundThreshold);
    // This yield is the one the guard protects against re-entry.
    platform::DoEvents();
    // An open device keeps its programs; nothing is sent to it again.
    if (Feedback.hMidiOut != 0) return;
    if (!feedback::OpenChosenMidiDevice()) return;
    // After a fresh open, both channels 0 and 1 are silenced.
    for (int ch = 0; ch <= 1; ++ch) feedback::MidiAllNotesOff(ch);
}

// The scheme argument is not read. The line is drawn at the threshold's height, and the label
// shows the number beside it.
void FrmSettings::DrawSoundThreshold(int, int threshold) {
    const double y = feedback::ThresholdLineY(threshold, picBFP.ScaleHeight());
    picBFP.Line(0, y, picBFP.ScaleWidth(), y);
    labPct.SetCaption(QString::number(threshold));
    // From 89 up, the label stays centred on the line for 89. Example: a threshold of 95 puts the
    // label where 89's line would be.
    const double centre =
        threshold >= 89 ? feedback::ThresholdLineY(89, picBFP.ScaleHeight()) : y;
    labPct.SetTop(picBFP.Top() + centre - labPct.Height() / 2);
    labPct.SetVisible(true);
}

void FrmSettings::picBFP_MouseMove(int button, double x, double y) {
    // A move with no button decides what the next drag does. Near the threshold line it drags the
    // threshold and the pointer turns north-south. Elsewhere it drags the scheme strip.
    if (button == 0) {
        const double lineY = feedback::ThresholdLineY(Feedback.SoundThreshold, picBFP.ScaleHeight());
        ThresholdDrag = feedback::NearThresholdLine(y, lineY);
        if (ThresholdDrag) {
            picBFP.SetMousePointer(platform::PointerSizeNS);
            ThresholdAnchorY = y;
        } else {
            picBFP.SetMousePointer(platform::PointerSizeWE);
            SchemeSelector.Anchor(x);
        }
        return;
    }
    if (button != kLeftButton) return;
    if (ThresholdDrag) {
        // Only the shown threshold follows the drag. The stored one changes on release.
        ShownThreshold = feedback::DraggedThreshold(Feedback.SoundThreshold, y, ThresholdAnchorY, picBFP.ScaleHeight());
        if (!feedback::ThresholdDrawn(ShownThreshold, y, ThresholdAnchorY)) return;
        picBFP.Cls();
        DrawSoundThreshold(SchemeSelector.current, ShownThreshold);
        platform::DoEvents();
        return;
    }
    // A scheme is stored as soon as the strip reaches it, and the coherence and history panels are
    // redrawn with it.
    const std::optional<int> scheme = SchemeSelector.Drag(x, feedback::SelectorStepTwips());
    if (!scheme) return;
    picBFP.SetAutoRedraw(true);
    platform::PaintSpriteTile(picBFP, picBFPSrc, *scheme);
    feedback::ShowRewardScheme(*scheme);
    picBFP.SetAutoRedraw(false);
    picBFP.Cls();
    DrawSoundThreshold(*scheme, ShownThreshold);
    Feedback.RewardScheme = static_cast<std::int16_t>(*scheme);
    // With the suite shown, the flag is set on before the toggle, so the toggle always starts from
    // the on state.
    if (Evaluation.EmpiricalSuiteShown && *scheme <= 7) {
        Feedback.RewardSoundOn = true;
        feedback::ToggleRewardSound();
    }
    panels::DrawCoherencePanelA();
    panels::DrawCoherencePanelB();
    Analysis.ForceHistoryRedraw = true;
    panels::DrawHistoryA();
    panels::DrawHistoryB();
    Analysis.ForceHistoryRedraw = false;
}

void FrmSettings::picBFP_MouseUp() {
    // Every release stores the shown threshold, a plain click and a scheme
    // drag too: a threshold below 20 (a missing settings file gives 0) lies
    // under the strip where no drag can take it, and would play no note.
    Feedback.SoundThreshold = static_cast<std::int16_t>(feedback::ClampThreshold(ShownThreshold));
    // The shown value follows the clamped one, so the next drag starts from it.
    ShownThreshold = Feedback.SoundThreshold;
    picBFP.Cls();
    DrawSoundThreshold(Feedback.RewardScheme, Feedback.SoundThreshold);
}

void FrmSettings::ShowSoundPage() {
    ShowPage(9);
    // The stored instrument stands in the middle row whenever the page shows.
    InstrumentScroll = InstrumentSaved = (Feedback.MidiInstrument + kFirstEntry) * RowHeight;
    DrawInstrumentList(-(Feedback.MidiInstrument + kFirstEntry));
    DrawMidiDeviceList(-2);
    DrawSoundTestPad();
}

void FrmSettings::DrawMidiDeviceList(int row) {
    // Row -1 asks for a plain list. When the list is already plain, nothing is redrawn.
    if (row == -1 && DevicesPlain) return;
    picDevList.Cls();
    const double x = PixelsToTwipsX(15);
    if (Feedback.MidiDevices.empty()) {
        picDevList.SetForeColor(kListText);
        picDevList.SetCurrentX(x);
        // Rows start one row height down: device i is printed in row i + 1, and the empty-list
        // note in row 1.
        picDevList.SetCurrentY(RowHeight + PixelsToTwipsY(2));
        picDevList.Print(QStringLiteral("no devices"));
        imDev.SetVisible(false);
    } else {
        for (std::size_t i = 0; i < Feedback.MidiDevices.size(); ++i) {
            picDevList.SetForeColor(static_cast<int>(i) == row ? kListHighlight : kListText);
            PrintListRow(picDevList, QString::fromStdString(Feedback.MidiDevices[i].name), x,
                         (static_cast<double>(i) + 1) * RowHeight + PixelsToTwipsY(2));
        }
        // The mark stands at the row in use, also where it stands in for a
        // stored row this machine lacks.
        imDev.Move(0, (feedback::ChosenMidiDeviceRow() + 1) * RowHeight + PixelsToTwipsY(2));
        imDev.SetVisible(true);
    }
    // Only a plain draw marks the list as plain. Any highlighted draw clears the mark, so the next
    // -1 redraws.
    DevicesPlain = row == -1;
}

void FrmSettings::picDevList_MouseMove(int button, double y) {
    // Hover only. The list is redrawn only when the pointer enters another row.
    if (button != 0) return;
    const int r = feedback::DeviceRowAt(y, RowHeight);
    if (r == LastDeviceRow) return;
    DrawMidiDeviceList(r);
    platform::DoEvents();
    LastDeviceRow = r;
}

void FrmSettings::picDevList_MouseDown(double y) {
    const int r = feedback::DeviceRowAt(y, RowHeight);
    if (r < 0 || r >= static_cast<int>(Feedback.MidiDevices.size())) return;
    // A pick clears the hover highlight and lets test notes be tried again.
    DrawMidiDeviceList(-1);
    TestNoteRefused = false;
    // The index is stored, and the mark moves to the row at 527, even when the open is refused.
    Feedback.MidiDeviceIndex = static_cast<std::int16_t>(r);
    // The picked device gets its programs and silence before it counts as
    // open, so a sound left on plays on it; a refused open leaves it closed.
    Feedback.MidiOpen = false;
    if (feedback::OpenMidiOut(Feedback.MidiDevices[static_cast<std::size_t>(r)].id)) {
        for (int ch = 0; ch <= 1; ++ch) {
            feedback::MidiSelectProgram(ch, 0, Feedback.MidiInstrument);
            feedback::MidiAllNotesOff(ch);
        }
        Feedback.MidiOpen = true;
    }
    imDev.SetTop((r + 1) * RowHeight + PixelsToTwipsY(2));
}

void FrmSettings::LoadInstrumentNames() {
    const std::string path = platform::JoinPath(platform::ConfigFolder(), "genmidi.txt");
    feedback::InstrumentNames list = feedback::ReadInstrumentNames(path);
    // Whatever names were read are kept even when the list was cut short. The message adds the
    // reason and the file path to the fixed sentence.
    InstrumentNames = std::move(list.names);
    if (!list.cutShort.empty())
        session::ShowMessageText(
            session::SentenceText(session::Sentence::InstrumentListCutShort) + "\n" + session::ReasonShown(list.cutShort, path),
            session::MsgOk);
}

void FrmSettings::DrawInstrumentList(int e) {
    picMidiList.Cls();
    // The sign of e only chooses the highlight, and its size is the middle entry. Example: e = 3
    // (program 0) gives entries 1 to 5: rows 1 and 2 blank, row 3 names[0], row 4 names[1], row 5
    // names[2].
    const int middle = std::abs(e);
    for (int i = 1; i <= kListRows; ++i) {
        const int entry = middle - kFirstEntry + i;  // entries 1 and 2 stay empty
        const int line = entry - 2;
        QString name;
        if (line >= 1 && line <= InstrumentCount()) name = QString::fromStdString(InstrumentNames[static_cast<std::size_t>(line - 1)]);
        picMidiList.SetForeColor(e > 0 && i == kFirstEntry ? kListHighlight : kListText);
        PrintListRow(picMidiList, name, PixelsToTwipsX(15), (i - 1) * RowHeight + PixelsToTwipsY(2));
    }
}

void FrmSettings::ReportSoundBusy() {
    // While the message is up, SoundBusy blocks list and pad drags. Only an OK answer clears it.
    SoundBusy = true;
    if (session::ShowMessage(session::kMsgDeviceNotAvailable, session::MsgOk) == session::MsgOk) SoundBusy = false;
}

bool FrmSettings::TestNoteAccepted() {
    // The moves of a drag queued behind the message belong to the same
    // failure: it is told once, and the drag plays nothing more.
    if (TestNoteRefused) return false;
    bool told = false;
    if (Feedback.hMidiOut == 0) {
        // The page opened nothing (or lost the device): this drag opens the
        // chosen row as the sound switch does; a refusal shows the device's
        // own text, which says all there is.
        const bool hasRow = feedback::ChosenMidiDeviceRow() >= 0;
        // The device is only "told" about when a chosen row exists and its open fails. With no
        // row, or when the test note fails later, the busy message follows instead.
        told = hasRow && !feedback::OpenChosenMidiDevice();
        if (Feedback.hMidiOut != 0)
            for (int ch = 0; ch <= 1; ++ch) feedback::MidiAllNotesOff(ch);
    }
    // Success needs an open handle and a test note accepted by it. Any other outcome marks the
    // drag as refused until the next move with no button.
    if (Feedback.hMidiOut != 0 && feedback::MidiTestNote()) return true;
    TestNoteRefused = true;
    if (!told) ReportSoundBusy();
    return false;
}

void FrmSettings::picMidiList_MouseMove(int button, double y) {
    if (button == 0) {
        // A move with no button sets a new drag origin and clears an earlier refusal.
        InstrumentAnchorY = y;
        TestNoteRefused = false;
        return;
    }
    if (button != kLeftButton || SoundBusy || InstrumentCount() == 0) return;
    // The scroll is the saved base plus four times the vertical travel since the origin.
    InstrumentScroll = (y - InstrumentAnchorY) * kScrollPerTwip + InstrumentSaved;
    const double first = kFirstEntry * RowHeight;
    const double last = feedback::LastInstrumentEntry(InstrumentCount()) * RowHeight;
    // At either end the scroll is held, and the origin and base move with the pointer, so dragging
    // back responds at once instead of first undoing the overshoot.
    if (InstrumentScroll < first || InstrumentScroll > last) {
        InstrumentScroll = std::clamp(InstrumentScroll, first, last);
        InstrumentAnchorY = y;
        InstrumentSaved = InstrumentScroll;
    }
    // Example with RowHeight 240: from a base of 720 (entry 3), a 100-twip drag gives 1120, entry
    // round(4.67) = 5, which is instrument 2.
    const int e = static_cast<int>(std::nearbyint(InstrumentScroll / RowHeight));
    // A new entry takes effect only when a test note is accepted. The list, the stored instrument
    // and both channels' programs then change together, and a chord plays.
    if (e != LastInstrumentPlayed) {
        if (TestNoteAccepted()) {
            DrawInstrumentList(e);
            LastInstrumentPlayed = e;
            Feedback.MidiInstrument = static_cast<std::int16_t>(e - kFirstEntry);
            for (int ch = 0; ch <= 1; ++ch) feedback::MidiAllNotesOff(ch);
            for (int ch = 0; ch <= 1; ++ch) feedback::MidiSelectProgram(ch, 0, Feedback.MidiInstrument);
            PlayTestChord(kTestChordScore);
        }
    }
    platform::DoEvents();
}

void FrmSettings::PlayTestChord(double score) {
    // The same score is given for both notes. The timer started next turns the sounds off again.
    double a = score, b = score;
    feedback::PlayRewardNotes(a, b);
    feedback::StartSoundsOffTimer();
}

void FrmSettings::DrawSoundTestPad() {
    picST.Cls();
    // Schemes 1 to 7 get a three-pixel centre line at the pad's left edge, the full pad height.
    if (const auto colour = CentreLineColour(Feedback.RewardScheme)) {
        picST.SetDrawWidth(3);
        picST.Line(0, 0, 0, kPadTop, *colour);
    }
    picST.SetDrawWidth(2);
    // One pixel below the threshold's height, in pad units.
    const double onePixel = std::abs(picST.ScaleHeight()) / std::max(1, picST.heightPx());
    // Example: threshold 50 on a pad 106 units over 212 pixels gives 53 - 0.5 = 52.5.
    const double ty = Feedback.SoundThreshold / 100.0 * kPadTop - onePixel;
    picST.Line(picST.ScaleLeft(), ty, picST.ScaleLeft() + picST.ScaleWidth(), ty, 0xFFD7D7);
    picST.SetDrawWidth(3);
    const std::vector<feedback::PadPoint> curve = feedback::PadCurve(Pad.h, Pad.v, picST.ScaleWidth());
    // Relies on PadCurve giving at least one point. The first is set, and the rest are joined to
    // it in order.
    picST.PSet(curve.front().x, curve.front().y, 0x99FFB5);
    for (std::size_t i = 1; i < curve.size(); ++i) picST.LineTo(curve[i].x, curve[i].y, 0x99FFB5);
    // The curve's score is kept for the chord that picST_MouseMove plays.
    PadScore = feedback::PadScore(curve);
}

void FrmSettings::picST_MouseMove(int button, double x, double y) {
    // A move with no button sets the pad's drag origin and clears an earlier refusal.
    if (button == 0) {
        Pad.Anchor(x, y);
        TestNoteRefused = false;
        return;
    }
    if (button != kLeftButton || SoundBusy) return;
    // The pad is redrawn only when the drag changed it.
    if (Pad.Drag(x, y)) {
        DrawSoundTestPad();
        platform::DoEvents();
    }
    platform::DoEvents();
    const bool hMoved = std::abs(Pad.h - Pad.playedH) > kPadHStep;
    const bool vMoved = std::abs(Pad.v - Pad.playedV) > kPadVStep;
    if (!hMoved && !vMoved) return;
    if (!TestNoteAccepted()) return;
    // Only an axis that moved past its step takes a new played value, so a slow move on the other
    // axis still adds up to a step.
    if (hMoved) Pad.playedH = Pad.h;
    if (vMoved) Pad.playedV = Pad.v;
    for (int ch = 0; ch <= 1; ++ch) feedback::MidiAllNotesOff(ch);
    PlayTestChord(PadScore);
}
