#pragma once
// What the settings window decides without a widget: the table of its 17
// option toggles (shared by drawing, clicks and tests), the sideways step
// selectors (skin, history style, reward scheme), the threshold drag, the
// sound-test pad's curve and score, the device row under the pointer and
// the instrument-name file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace feedback {

// ---- toggles ----

// What a click on a toggle does beyond setting its variable.
enum class ToggleEffect {
    None,
    Background,     // ApplyBackgroundImage
    MultiSessions,  // shows the separator option only while multi-sessions are allowed
    SignedValues,   // redraws the quick scan and the progress report
    SolidFill,      // shows "octave in front" only while solid fill is on
    DateMonthFirst, // the date pair: this one checked
    DateDayFirst,   //                the other one checked
};

struct ToggleRow {
    int n;
    int page;             // 1..9
    const char* caption;  // as designed; 0..7 take language texts 48..55
    double left, top;     // the label on its page, twips
    bool* variable;       // nullptr: none (12, 13; 15 and 16 share DateFormatMonthFirst)
    ToggleEffect effect;
    bool labelShown;      // the label as designed (8, 9, 10, 12, 13 never show)
};

inline constexpr int kToggleCount = 17;
inline constexpr int kFirstTranslatedToggleText = 48;  // toggles 0..7

const std::array<ToggleRow, kToggleCount>& Toggles();

// The check images and labels a click changes.
class ToggleHost {
public:
    virtual ~ToggleHost() = default;
    virtual bool Checked(int n) const = 0;
    virtual void SetChecked(int n, bool on) = 0;
    virtual void SetLabelShown(int n, bool on) = 0;
};

// The click on toggle n: its check flips, its variable follows, then its
// effect.
void ClickToggle(int n, ToggleHost& host);
// The checks and the dependent labels from the variables (the stored
// settings at start-up).
void ShowToggleStates(ToggleHost& host);

// ---- step selectors ----

// A sideways drag through the choices lo..hi, one choice per `step` twips,
// wrapping past either end and re-anchoring there.
struct StripSelector {
    int lo = 0, hi = 0;
    // A choice outside lo..hi that the strip can show (the reward strip's
    // "no scheme"): a drag starts from it instead of from lo.
    bool showsOutside = false;
    double anchorX = 0;
    int anchorChoice = 0;
    int current = 0;
    int lastPainted = 0;

    // Starts at `choice` (the value in effect).
    void Start(int choice);
    // A move without a button: anchors the drag at x.
    void Anchor(double x);
    // A move with the left button: the choice to paint now, or none when it
    // is the one painted last.
    std::optional<int> Drag(double x, double step);
};

// 18 pixels per choice.
double SelectorStepTwips();

// ---- reward strip ----

// Twips from the strip's top of the threshold line for t per cent.
double ThresholdLineY(int threshold, double scaleHeight);
// The threshold shown while dragging from anchorY to y.
int DraggedThreshold(int stored, double y, double anchorY, double scaleHeight);
// Whether that threshold is drawn: the drag stops drawing past 20 and 100.
bool ThresholdDrawn(int shown, double y, double anchorY);
int ClampThreshold(int shown);
// The pointer is within 5 pixels of the line: a vertical drag.
bool NearThresholdLine(double y, double lineY);

// ---- sound-test pad ----

struct PadPoint {
    double x, y;
};
// The raised cosine 120 steps wide, from 2 at its feet to 2v + 102 at its
// top, moved by h; W the pad's width in pad units.
std::vector<PadPoint> PadCurve(int h, int v, double W);
// The curve's height over the centre line: of the points whose x rounds to
// 0 the last; when none does, the point of smallest |x| (the later on a
// tie).
double PadScore(const std::vector<PadPoint>& curve);
// The pad's offset h (-80..80) and height parameter v (-40..0) for a drag.
struct PadDrag {
    double anchorX = 0, anchorY = 0;
    int startH = 0, startV = 0;
    int h = 0, v = 0;
    int playedH = 0, playedV = 0;

    void Anchor(double x, double y);
    // Moves h and v; true when either differs from its start.
    bool Drag(double x, double y);
    void Release();
};

// ---- lists ----

// The device row under y: row i occupies the band above (i + 2) rows.
int DeviceRowAt(double y, double rowHeight);

inline constexpr int kMaxInstrumentNames = 498;
inline constexpr int kMidiPrograms = 128;
// General MIDI names are at most about 30 characters: a longer line is cut
// to this, and no more of the file than kMaxInstrumentFileBytes is read, so
// a file of any size costs what a normal one does.
inline constexpr std::size_t kMaxInstrumentNameBytes = 64;
inline constexpr std::size_t kMaxInstrumentFileBytes = std::size_t{1} << 20;

struct InstrumentNames {
    std::vector<std::string> names;
    // Why the list shows less than the file holds (a name cut, or the file
    // past its limit), naming the file and the line; empty when it is whole.
    std::string cutShort;
};
// The names of config/genmidi.txt, one a line (CR LF or LF), at most 498;
// a missing or unreadable file gives none. Only a regular file is read, and
// only within the limits above: what fits is kept.
InstrumentNames ReadInstrumentNames(const std::string& path);
// The last entry the instrument window scrolls to: program 127 at most.
int LastInstrumentEntry(int instrumentCount);

}  // namespace feedback
