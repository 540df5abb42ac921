/*
 * Logic behind the settings window's controls that needs no window: callers pass positions or
 * values and get back what to draw or store. A table of 17 checkbox rows binds boxes to program
 * flags, and ClickToggle runs each row's effect after flipping its box. StripSelector, the
 * threshold functions and PadDrag turn mouse movement into a wrapping choice, a threshold limited
 * to 20..100, and a clamped pad offset whose curve PadScore reads at x = 0. ReadInstrumentNames
 * loads a bounded name list from a text file and reports how it was cut short.
 */
#include "app/feedback/settings_logic.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <numbers>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/evaluation/quickscan_panel.h"
#include "app/evaluation/state.h"
#include "app/feedback/state.h"
#include "app/reports/reports.h"
#include "app/session/desk.h"
#include "app/session/reasons.h"
#include "app/session/state.h"
#include "app/shell/state.h"
#include "platform/numbers.h"

namespace feedback {

namespace {

// Recordings shorter than this are not redrawn in the quick scan.
constexpr int kSignedRedrawMinSeconds = 15;
constexpr int kSelectorStepPx = 18;
constexpr int kLineGripPx = 5;
constexpr int kThresholdMin = 20, kThresholdMax = 100;
constexpr int kPadHMax = 80, kPadVMin = -40;
// The pad curve has 2 x 160 + 1 = 321 points; only the 121 with |i| <= 60, one full cosine cycle,
// form the bell, and the rest lie flat at 1.
constexpr int kPadHalfSteps = 160, kPadBellSteps = 60;
constexpr double kPadStepsPerCycle = 120;
// Mouse distance is multiplied by these before being added to the pad's starting h and v.
constexpr double kPadHGain = 1.5, kPadVGain = 0.8;
// Instrument names begin at entry 3, so LastInstrumentEntry adds 3 - 1 to their count.
constexpr int kFirstInstrumentEntry = 3;

using E = ToggleEffect;

// The quick scan shows the other kind of values for the channel it shows,
// for a recording long enough to be scanned. The progress report redraws its
// kept page whatever is loaded: its sessions come from files.
void RedrawSignedValues() {
    // Both conditions are needed for the quick scan redraw; the progress report below is redrawn
    // in every case.
    if (Session.SessionSeconds >= kSignedRedrawMinSeconds && Evaluation.QuickScanShown) {
        evaluation::DrawQuickScanPanel();
        evaluation::RefreshQuickScan();
    }
    reports::DrawProgressReport();
}

}  // namespace

const std::array<ToggleRow, kToggleCount>& Toggles() {
    // Each row's first field equals its index, which ClickToggle and ShowToggleStates rely on.
    // Rows 12, 13, 15 and 16 bind no variable: the first two only flip their box, and the date
    // pair stores its choice through its effect.
    static const std::array<ToggleRow, kToggleCount> rows{{
        {0, 1, "show about screen at startup", 480, 480, &Shell.ShowAboutAtStartup, E::None, true},
        {1, 1, "auto load previous configuration", 480, 1200, &Shell.AutoLoadPreviousConfig, E::None, true},
        {2, 1, "auto scale modules", 480, 1560, &Shell.AutoScaleModules, E::None, true},
        {3, 1, "show background", 4080, 2640, &Shell.ShowBackground, E::Background, true},
        {4, 2, "allow multi-sessions", 600, 600, &Shell.AllowMultiSessions, E::MultiSessions, true},
        {5, 2, "insert 5 sec. separator", 960, 960, &Shell.InsertSeparator, E::None, true},
        {6, 2, "lock screens during sampling", 600, 1440, &Shell.LockScreensDuringSampling, E::None, true},
        {7, 7, "show signed values in QuickScan and Progress Chart", 600, 600, &Evaluation.ShowSignedValues,
         E::SignedValues, true},
        {8, 5, "show golden mean ratio", 720, 600, &Feedback.ShowGoldenMeanRatio, E::None, false},
        {9, 5, "show octave ratio", 720, 960, &Feedback.ShowOctaveRatio, E::None, false},
        {10, 5, "solid fill graph", 720, 1320, &Feedback.SolidFillGraph, E::SolidFill, false},
        {11, 5, "octave in front", 1080, 1680, &Feedback.OctaveInFront, E::None, true},
        {12, 2, "selective error suppression", 600, 1920, nullptr, E::None, false},
        {13, 4, "equalize (default)", 600, 1320, nullptr, E::None, false},
        {14, 7, "synchronize long scan", 600, 960, &Feedback.SynchronizeLongScan, E::None, true},
        {15, 7, "date format \"aug 21 2010\"", 600, 1560, nullptr, E::DateMonthFirst, true},
        {16, 7, "date format \"21 aug 2010\"", 3600, 1560, nullptr, E::DateDayFirst, true},
    }};
    return rows;
}

void ClickToggle(int n, ToggleHost& host) {
    if (n < 0 || n >= kToggleCount) return;
    const ToggleRow& row = Toggles()[static_cast<std::size_t>(n)];
    // The box is the source here: the bound variable takes the box's new state, not the other way
    // round.
    host.SetChecked(n, !host.Checked(n));
    if (row.variable) *row.variable = host.Checked(n);
    switch (row.effect) {
    case E::None: break;
    case E::Background: session::Desk().ApplyBackgroundImage(); break;
    case E::MultiSessions:
        // The separator box shows checked only while both flags are set and is visible only with
        // multi-sessions allowed; Shell.InsertSeparator itself keeps its value for when
        // multi-sessions return.
        host.SetChecked(5, Shell.InsertSeparator && Shell.AllowMultiSessions);
        host.SetLabelShown(5, Shell.AllowMultiSessions);
        break;
    case E::SignedValues: RedrawSignedValues(); break;
    case E::SolidFill:
        // The same rule for row 11: Feedback.OctaveInFront is kept, but its box reads checked and
        // shows only while solid fill is on.
        host.SetChecked(11, Feedback.OctaveInFront && Feedback.SolidFillGraph);
        host.SetLabelShown(11, Feedback.SolidFillGraph);
        break;
    case E::DateMonthFirst:
    case E::DateDayFirst: {
        // Clicking the checked member keeps it checked: the pair always ends
        // on the one clicked.
        const bool monthFirst = row.effect == E::DateMonthFirst;
        host.SetChecked(15, monthFirst);
        host.SetChecked(16, !monthFirst);
        // The date rows bind no variable, so this flag is written here rather than at the top.
        Feedback.DateFormatMonthFirst = monthFirst;
        break;
    }
    }
}

void ShowToggleStates(ToggleHost& host) {
    for (const ToggleRow& row : Toggles())
        if (row.variable) host.SetChecked(row.n, *row.variable);
    // Rows 5 and 11 are overwritten with the same dependency rule ClickToggle applies, after the
    // loop has set them plainly.
    host.SetChecked(5, Shell.InsertSeparator && Shell.AllowMultiSessions);
    host.SetLabelShown(5, Shell.AllowMultiSessions);
    host.SetChecked(11, Feedback.OctaveInFront && Feedback.SolidFillGraph);
    host.SetLabelShown(11, Feedback.SolidFillGraph);
}

void StripSelector::Start(int choice) {
    current = choice;
    anchorChoice = choice;
    lastPainted = choice;
}

void StripSelector::Anchor(double x) {
    anchorX = std::nearbyint(x);
    // Unless out-of-range choices may be shown, a choice outside lo..hi snaps to lo before the
    // drag is measured from it.
    if (!showsOutside && (current < lo || current > hi)) current = lo;
    anchorChoice = current;
    lastPainted = current;
}

std::optional<int> StripSelector::Drag(double x, double step) {
    // Example: with anchorChoice 1, anchorX 0 and step 270, x = 300 gives 1 + nearbyint(1.11) = 2.
    current = anchorChoice + static_cast<int>(std::nearbyint((x - anchorX) / step));
    if (current < lo) {
        // The out-of-range value is kept as lastPainted so the wrapped choice always differs from
        // it and is reported. Rebasing the anchor at x makes further movement count from the
        // wrapped end.
        lastPainted = current;
        current = hi;
        anchorX = x;
        anchorChoice = hi;
    } else if (current > hi) {
        lastPainted = current;
        current = lo;
        anchorX = x;
        anchorChoice = lo;
    }
    // Nothing is returned while the choice is unchanged, so the caller repaints only on a real
    // step.
    if (current == lastPainted) return std::nullopt;
    lastPainted = current;
    return current;
}

double SelectorStepTwips() { return platform::PixelsToTwipsX(kSelectorStepPx); }

double ThresholdLineY(int threshold, double scaleHeight) {
    // Threshold 100 lies at 0 (the top) and 20 at four fifths of the height. Example: a height of
    // 1500 twips and threshold 60 give 600.
    return (platform::TwipsPerPixelY() + scaleHeight) * (100 - threshold) / 100.0;
}

int DraggedThreshold(int stored, double y, double anchorY, double scaleHeight) {
    // This is the inverse of ThresholdLineY for a move from anchorY. Example: stored 60, a
    // 150-twip drop and a height of 1500 give 60 - 10 = 50. The result is not clamped here.
    return static_cast<int>(
        std::nearbyint(stored - (y - anchorY) / (platform::TwipsPerPixelY() + scaleHeight) * 100.0));
}

bool ThresholdDrawn(int shown, double y, double anchorY) {
    // A line is drawn only while moving away from a bound not yet passed: downwards while at least
    // 20, upwards while at most 100. No movement draws nothing.
    return (y > anchorY && shown >= kThresholdMin) || (y < anchorY && shown <= kThresholdMax);
}

int ClampThreshold(int shown) { return std::clamp(shown, kThresholdMin, kThresholdMax); }

bool NearThresholdLine(double y, double lineY) {
    const double grip = platform::PixelsToTwipsY(kLineGripPx);
    // The bounds are strict, so exactly five pixels away does not count as a grip.
    return y > lineY - grip && y < lineY + grip;
}

std::vector<PadPoint> PadCurve(int h, int v, double W) {
    std::vector<PadPoint> points;
    points.reserve(2 * kPadHalfSteps + 1);
    for (int i = -kPadHalfSteps; i <= kPadHalfSteps; ++i) {
        // x spans W per 120 steps, so the curve reaches 4/3 W to each side of its centre h.
        const double x = i * W / kPadStepsPerCycle + h;
        // The sine shifted by pi/2 is a cosine, so y = (v + 50) cos(2 pi i / 120) + v + 52. It
        // peaks at 2v + 102 at i = 0 (102 for v = 0, 22 for v = -40) and falls to 2 at |i| = 60.
        const double y = std::abs(i) > kPadBellSteps
                             ? 1.0
                             : (v + 50) * std::sin(std::numbers::pi * 2 * i / kPadStepsPerCycle + std::numbers::pi / 2) +
                                   (v + 52);
        points.push_back({x, y});
    }
    return points;
}

double PadScore(const std::vector<PadPoint>& curve) {
    const PadPoint* onCentre = nullptr;
    const PadPoint* nearest = nullptr;
    for (const PadPoint& p : curve) {
        // The last point whose x rounds to 0 wins.
        if (std::nearbyint(p.x) == 0) onCentre = &p;
        // The <= lets later points win ties, so the nearest point is also the last of equals.
        if (!nearest || std::abs(p.x) <= std::abs(nearest->x)) nearest = &p;
    }
    if (onCentre) return onCentre->y;
    // An empty curve scores 0.
    return nearest ? nearest->y : 0.0;
}

void PadDrag::Anchor(double x, double y) {
    anchorX = x;
    anchorY = y;
    startH = h;
    startV = v;
}

bool PadDrag::Drag(double x, double y) {
    // Both axes are measured from the drag's anchor and starting values, not from the previous
    // call.
    h = static_cast<int>(std::nearbyint((x - anchorX) * kPadHGain + startH));
    v = static_cast<int>(std::nearbyint((y - anchorY) * kPadVGain + startV));
    // At a limit the anchor and start move to the limit, so reversing the mouse leaves the limit
    // at once instead of first undoing the overshoot.
    if (v < kPadVMin) {
        v = kPadVMin;
        anchorY = y;
        startV = kPadVMin;
    } else if (v > 0) {
        v = 0;
        anchorY = y;
        startV = 0;
    }
    if (h < -kPadHMax) {
        h = -kPadHMax;
        anchorX = x;
        startH = -kPadHMax;
    } else if (h > kPadHMax) {
        h = kPadHMax;
        anchorX = x;
        startH = kPadHMax;
    }
    // An axis just clamped has start equal to its value and adds nothing to this test.
    return h != startH || v != startV;
}

void PadDrag::Release() {
    // Commits the drag result as the starting values for the next drag.
    startH = h;
    startV = v;
}

int DeviceRowAt(double y, double rowHeight) {
    if (rowHeight <= 0) return -1;
    // Example with rowHeight 240: y = 100 gives nearbyint(-0.08) - 1 = -1, y = 300 gives 0, and y
    // = 500 gives 1. The first band of y maps to -1.
    return static_cast<int>(std::nearbyint(y / rowHeight - 0.5)) - 1;
}

namespace {
// The file's first `limit` bytes and whether it holds more; nothing for a
// file that cannot be opened or is no regular file (a pipe would block).
std::optional<std::string> ReadHead(const std::string& path, std::size_t limit, bool& more) {
    // O_NONBLOCK keeps opening a FIFO from waiting for a writer; the S_ISREG test below then turns
    // it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // One byte beyond the limit is read only to learn whether the file holds more.
    std::string head(limit + 1, '\0');
    std::size_t got = 0;
    while (got < head.size()) {
        const ssize_t n = ::read(fd, head.data() + got, head.size() - got);
        if (n < 0 && errno == EINTR) continue;
        // End of file and read errors both end the loop and keep whatever was read.
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    more = got > limit;
    head.resize(std::min(got, limit));
    return head;
}

// At most `limit` bytes of a name, never ending inside a UTF-8 character.
std::size_t NameLength(std::string_view line, std::size_t limit) {
    if (line.size() <= limit) return line.size();
    // A letter is at most four bytes: back off over three continuation bytes
    // at most, so a line that is not UTF-8 at all still keeps its first bytes.
    std::size_t n = limit;
    while (n > 0 && limit - n < 3 && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80) --n;
    // Example: limit 4 on "abc" followed by the three bytes E2 82 AC sees 0x82 at index 4, backs
    // off to 3 and keeps "abc".
    return n;
}
}  // namespace

InstrumentNames ReadInstrumentNames(const std::string& path) {
    InstrumentNames list;
    bool more = false;
    const std::optional<std::string> head = ReadHead(path, kMaxInstrumentFileBytes, more);
    if (!head) return list;
    std::string_view rest = *head;
    // Reading stops once kMaxInstrumentNames names are held; later lines are not reported.
    const auto full = [&list] { return list.names.size() >= static_cast<std::size_t>(kMaxInstrumentNames); };
    bool fileCut = false;
    while (!rest.empty() && !full()) {
        const std::size_t eol = rest.find('\n');
        const bool ended = eol != std::string_view::npos;
        std::string_view line = rest.substr(0, ended ? eol : rest.size());
        rest.remove_prefix(ended ? eol + 1 : rest.size());
        // A CRLF line loses its CR, so Windows files give the same names.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t keep = NameLength(line, kMaxInstrumentNameBytes);
        // Empty lines still add an empty name.
        list.names.emplace_back(line.substr(0, keep));
        // A last line with no newline in a head that was cut by the byte limit is itself cut; its
        // partial name is kept, and the file-cut message is reported below.
        if (!ended && more) {
            fileCut = true;
            break;
        }
        // names.size() is taken after the push, so the line count is 1-based. Only the first cut
        // name is reported, and a file-cut message below replaces it.
        if (keep < line.size() && list.cutShort.empty())
            list.cutShort = session::SentenceWith(session::Sentence::ReasonInstrumentNameCut,
                                                  {{"file", path},
                                                   {"line", std::to_string(list.names.size())},
                                                   {"limit", std::to_string(kMaxInstrumentNameBytes)},
                                                   {"found", std::to_string(keep)}});
    }
    // The file-cut message also covers a head that ended on a newline while more bytes remained
    // and room for names was left.
    if (fileCut || (more && !full()))
        list.cutShort = session::SentenceWith(session::Sentence::ReasonInstrumentFileCut,
                                              {{"file", path},
                                               {"limit", std::to_string(kMaxInstrumentFileBytes / 1024)},
                                               {"found", std::to_string(list.names.size())}});
    return list;
}

int LastInstrumentEntry(int instrumentCount) {
    // When the count does not exceed kMidiPrograms, 10 names give entries 3..12.
    return std::min(instrumentCount, kMidiPrograms) + kFirstInstrumentEntry - 1;
}

}  // namespace feedback
