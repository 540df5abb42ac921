/*
 * Binds each line of the application settings file to the variable it sets, with the line's form,
 * default and allowed range. The table is built once and kept in a static, and the session's
 * reader, writer and default setter are all handed that same table. Small builder functions fill
 * the records for flags, 16-bit integers, gains and reserved lines. The gain ranges come from the
 * drag's power ends and are widened a little, so that a rounded text still reads back.
 * SetDefaultAppSettings applies the table's defaults and then sets the values that no line covers.
 */
#include "app/commands/settings_table.h"

#include <algorithm>
#include <cmath>

#include "app/analysis/state.h"
#include "app/evaluation/state/spectrogram.h"
#include "app/evaluation/state.h"
#include "app/feedback/state.h"
#include "app/look/state.h"
#include "app/session/language_table.h"
#include "app/session/state.h"
#include "app/shell/state.h"

namespace commands {

using session::AppSettingLine;
using session::SettingForm;

namespace {

// These are the bounds for lines that have no narrower limits; the reserved lines take the 32-bit
// pair.
constexpr double kInt16Min = -32768, kInt16Max = 32767;
constexpr double kInt32Min = -2147483648.0, kInt32Max = 2147483647.0;

// Gains are 100^(p/100) for the drag positions p, so their ends are not
// round numbers. A hand-edited file writes them to two decimals (39.81 and
// 1584.89, 15.85 and 251.19), a written one to 15 digits: whatever lies
// between such a text and the exact end is taken and brought to the end.
constexpr double kSlack = 1e-9;
constexpr double kHundredth = 0.01;
struct GainRange {
    double exactMin, exactMax;  // what the drag reaches
    double min, max;            // what a file may hold
};
// For example, the spectrum gain has lo = 100^0.8 ≈ 39.8107, and its text rounds to 39.81. The
// minimum is therefore 39.81 × (1 − 1e-9). Likewise hi = 100^1.6 ≈ 1584.893, its text is 1584.89,
// and the maximum is hi × (1 + 1e-9). Both texts and both exact ends fall inside the range.
GainRange GainEnds(double lowPower, double highPower) {
    const double lo = std::pow(100.0, lowPower), hi = std::pow(100.0, highPower);
    // Dividing by a hundredth, rounding and multiplying back gives the two-decimal text a
    // hand-edited file holds.
    const double textLo = std::nearbyint(lo / kHundredth) * kHundredth;
    const double textHi = std::nearbyint(hi / kHundredth) * kHundredth;
    return {lo, hi, std::min(lo * (1 - kSlack), textLo * (1 - kSlack)),
            std::max(hi * (1 + kSlack), textHi * (1 + kSlack))};
}
// The spectrum gain spans 100^0.8..100^1.6 and the panel gains span 100^0.6..100^1.2; both ranges
// contain the default 100, which is 100^1.
const GainRange kSpectrumGain = GainEnds(0.8, 1.6);
const GainRange kPanelGain = GainEnds(0.6, 1.2);

using F = SettingForm;

// A reserved line binds no variable (monostate), is never set by defaults, defaults to 0 and
// accepts the whole 32-bit range.
AppSettingLine reserved(int line, SettingForm form) {
    return {line, form, "reserved", std::monostate{}, true, false, 0, kInt32Min, kInt32Max};
}
// A flag is held as 1.0 or 0.0 and may only take values 0..1.
AppSettingLine flag(int line, const char* name, bool* target, bool def, bool setByDefaults) {
    return {line, F::Bool, name, target, false, setByDefaults, def ? 1.0 : 0.0, 0, 1};
}
// Without explicit limits, a 16-bit line may hold any int16 value.
AppSettingLine int16(int line, const char* name, std::int16_t* target, double def, bool setByDefaults,
                     double min = kInt16Min, double max = kInt16Max) {
    return {line, F::Int16, name, target, false, setByDefaults, def, min, max};
}
// Gain lines are never set by defaults; they carry both the widened file range and the exact drag
// ends.
AppSettingLine gain(int line, const char* name, double* target, double def, const GainRange& range) {
    return {line, F::Double, name, target, false, false, def, range.min, range.max, range.exactMin, range.exactMax};
}

// Lines are pushed in order 1..kAppSettingsLines with no gaps, so that line n is element n − 1. A
// new setting therefore has to replace a reserved line's push rather than be added elsewhere, or
// every later line would shift.
std::vector<AppSettingLine> buildTable() {
    std::vector<AppSettingLine> t;
    // The string line has no numeric default or range, so its bounds are left at 0.
    t.push_back({1, F::String, "ProductName", &Session.ProductName, true, false, 0, 0, 0});
    // Knob positions are clamped into their tracks where they are applied.
    t.push_back(int16(2, "SpectrumDepthKnob", &Analysis.SpectrumDepthKnob, 500, true));
    t.push_back(int16(3, "SpectrumSpacingKnob", &Analysis.SpectrumSpacingKnob, 1000, true));
    t.push_back(int16(4, "GcDepthKnob", &Analysis.GcDepthKnob, 500, true));
    t.push_back(int16(5, "GcSpacingKnob", &Analysis.GcSpacingKnob, 1000, true));
    t.push_back(flag(6, "ShowAboutAtStartup", &Shell.ShowAboutAtStartup, true, true));
    t.push_back(flag(7, "AutoLoadPreviousConfig", &Shell.AutoLoadPreviousConfig, true, true));
    t.push_back(flag(8, "AutoScaleModules", &Shell.AutoScaleModules, true, true));
    t.push_back(flag(9, "ShowBackground", &Shell.ShowBackground, true, true));
    t.push_back(flag(10, "AllowMultiSessions", &Shell.AllowMultiSessions, false, true));
    t.push_back(flag(11, "InsertSeparator", &Shell.InsertSeparator, true, true));
    t.push_back(flag(12, "LockConfig", &Shell.LockConfig, false, true));
    t.push_back(flag(13, "LockScreensDuringSampling", &Shell.LockScreensDuringSampling, true, true));
    t.push_back(flag(14, "ShowGoldenMeanRatio", &Feedback.ShowGoldenMeanRatio, true, true));
    t.push_back(flag(15, "ShowOctaveRatio", &Feedback.ShowOctaveRatio, true, true));
    t.push_back(flag(16, "SolidFillGraph", &Feedback.SolidFillGraph, false, true));
    t.push_back(flag(17, "OctaveInFront", &Feedback.OctaveInFront, false, true));
    // A style outside the picker shows no curves: the first style stands in.
    t.push_back(int16(18, "HistoryStyle", &Analysis.HistoryStyle, 1, false, 1, 9));
    t.push_back(flag(19, "AlignToGrid", &Shell.AlignToGrid, false, false));
    for (int l = 20; l <= 23; ++l) t.push_back(reserved(l, F::Int32));
    t.push_back(flag(24, "ShortcutCreated", &Session.ShortcutCreated, false, false));
    for (int l = 25; l <= 26; ++l) t.push_back(reserved(l, F::Int32));
    t.push_back(int16(27, "SpectrogramThresholdKnob", &SpectrogramSettings.SpectrogramThresholdKnob, 0, false));
    // The row is checked against the device list where the device is opened.
    t.push_back(int16(28, "MidiDeviceIndex", &Feedback.MidiDeviceIndex, 2, true, 0, kInt16Max));
    t.push_back(flag(29, "SeparateLeftRightSound", &Feedback.SeparateLeftRightSound, false, false));
    t.push_back(int16(30, "RewardScheme", &Feedback.RewardScheme, 0, false, 0, 9));
    t.push_back(int16(31, "SoundThreshold", &Feedback.SoundThreshold, 0, false, 0, 100));
    t.push_back(int16(32, "MidiInstrument", &Feedback.MidiInstrument, 0, false, 0, 127));
    t.push_back(flag(33, "RewardSoundOn", &Feedback.RewardSoundOn, false, false));
    // The maximum frequency may only lie between 13 and 64, with 64 as the default.
    t.push_back(int16(34, "SpectrumMaxHz", &Analysis.SpectrumMaxHz, 64, false, 13, 64));
    t.push_back(gain(35, "SpectrumGain", &Analysis.SpectrumGain, 100, kSpectrumGain));
    t.push_back(gain(36, "GcGain", &Analysis.GcGain, 100, kPanelGain));
    t.push_back(gain(37, "HistoryGain", &Analysis.HistoryGain, 100, kPanelGain));
    // 0 would divide by zero in the history panels.
    t.push_back(int16(38, "HistorySpanSeconds", &Analysis.HistorySpanSeconds, 60, false, 10, 309));
    t.push_back(int16(39, "HistoryAveragingKnob", &Analysis.HistoryAveragingKnob, 0, false));
    // The language index is limited to the entries of the language table, 0..kMaxLanguage.
    t.push_back(int16(40, "LanguageIndex", &Session.LanguageIndex, 0, false, 0, session::kMaxLanguage));
    t.push_back(flag(41, "SynchronizeLongScan", &Feedback.SynchronizeLongScan, true, true));
    for (int l = 42; l <= kAppSettingsLines; ++l) t.push_back(reserved(l, F::Int16));
    return t;
}

}  // namespace

// The table is built on the first call and kept for the program's life. Every read, write and
// default pass uses this one instance, so the bound pointers always refer to the same variables.
const std::vector<AppSettingLine>& AppSettingLines() {
    static const std::vector<AppSettingLine> table = buildTable();
    return table;
}

void SetDefaultAppSettings() {
    session::SetSettingDefaults(AppSettingLines());
    if (Analysis.HistoryStyle < 1 || Analysis.HistoryStyle > Analysis.HistoryStyleCount) Analysis.HistoryStyle = 1;
    Evaluation.ShowSignedValues = false;
    Look.SkinIndex = 0;
    Look.PendingSkinIndex = 0;
}

// Only the first kAppSettingsReadLines lines are read; the reserved tail is skipped.
session::AppSettingsReadStatus ReadAppSettings(const std::string& path) {
    return session::ReadSettingsFile(path, AppSettingLines(), kAppSettingsReadLines);
}

void WriteAppSettings(const std::string& path) { session::WriteSettingsFile(path, AppSettingLines()); }

void SaveAppSettings() { session::SaveSettingsFile(AppSettingLines()); }

}  // namespace commands
