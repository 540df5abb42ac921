#pragma once
// Program-wide state of the reward sound and the settings window. Tests reset
// it by assigning a fresh FeedbackState.
#include <cstdint>

struct FeedbackState {
    // ---- reward sound, kept in the settings file ----
    bool RewardSoundOn = false;
    std::int16_t RewardScheme = 0;      // 1..9 the measure row that plays; 0 none chosen
    std::int16_t SoundThreshold = 0;    // per cent, 20..100 once set
    bool SeparateLeftRightSound = false;
    std::int16_t MidiDeviceIndex = 2;   // row of the device list, row 0 the MIDI mapper
    std::int16_t MidiInstrument = 0;    // General MIDI program 0..127
    std::int16_t RewardSchemeCount = 9;

    // ---- settings-window options that only the window and the file use ----
    bool ShowGoldenMeanRatio = true;
    bool ShowOctaveRatio = true;
    bool SolidFillGraph = false;
    bool OctaveInFront = false;
    bool SynchronizeLongScan = true;
    bool DateFormatMonthFirst = false;  // not kept in the file

    // The language editor's character palette exists.
    bool CharPaletteBuilt = false;
};

inline FeedbackState Feedback;
