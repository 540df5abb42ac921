#pragma once
// Program-wide state of the reward sound and the settings window.
#include <cstdint>
#include <string>
#include <vector>

namespace feedback {

// One row of the MIDI device list: the device's name and its identifier
// (-1 the built-in synthesizer, else 0..n-1). Rows and identifiers need not
// line up: a device that cannot work gets no row.
struct MidiDeviceRow {
    std::string name;
    int id = -1;
    bool operator==(const MidiDeviceRow&) const = default;
};

}  // namespace feedback

struct FeedbackState {
    // ---- reward sound, kept in the settings file ----
    bool RewardSoundOn = false;
    std::int16_t RewardScheme = 0;      // 1..9 the measure row that plays; 0 none chosen
    std::int16_t SoundThreshold = 0;    // per cent, 20..100 once set
    bool SeparateLeftRightSound = false;
    std::int16_t MidiDeviceIndex = 2;   // row of the device list, row 0 the MIDI mapper
    std::int16_t MidiInstrument = 0;    // General MIDI program 0..127
    std::int16_t RewardSchemeCount = 9;

    // ---- MIDI output, not stored ----
    bool MidiOpen = false;                  // the chosen device is open with both channels set up
    std::uint32_t hMidiOut = 0;             // the open device; 0 none
    std::vector<feedback::MidiDeviceRow> MidiDevices; // the device list as last filled
    bool MidiDevicesFilled = false;
    // A failed send on the open device has been shown; later failures of the
    // same device stay quiet until a device is opened again.
    bool MidiSendErrorShown = false;

    // ---- settings-window options that only the window and the file use ----
    bool ShowGoldenMeanRatio = true;
    bool ShowOctaveRatio = true;
    bool SolidFillGraph = false;
    bool OctaveInFront = false;
    bool SynchronizeLongScan = true;
    bool DateFormatMonthFirst = false;  // not kept in the file

    // The language editor's character palette is built for the current
    // character set; the start-up clears it, and the next showing of the
    // editor builds it again.
    bool CharPaletteBuilt = false;
    // Texts were applied in the language editor and the pack not saved since.
    bool LanguageEditsUnsaved = false;
    // The save question was answered No and no text has changed since: it is
    // not asked again until the next apply that changes a text.
    bool LanguageQuestionDeclined = false;
    // The language editor's section counter, 0..9: kept for the whole run,
    // also when the editor is closed and created again.
    int LanguageSectionCounter = 0;
    bool operator==(const FeedbackState&) const = default;
};

inline FeedbackState Feedback;

namespace feedback {

// The reward sound's, the settings window's and the calibration's state as
// the program starts. An open MIDI device stays the service's to close.
void ResetFeedbackState();

}  // namespace feedback
