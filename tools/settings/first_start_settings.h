#pragma once
// What the settings file staged beside the program holds beyond the
// program's defaults, so that a first start is ready to reward: the defaults
// leave the reward without a scheme and at threshold 0 (no notes), and
// choose device row 2, which a machine with the built-in synthesizer alone
// does not have.
#include <cstdint>

#include "app/feedback/state.h"

namespace first_start {

// Chosen from the demo session's scores of seconds 15 to 300, the mean of
// both channels as the "==" mode plays it. Golden-mean quality moves most
// with the training: about 12 in the first minute, 36 in the last (0 to 52
// in all). Against 30, the full chord (a score of 82 % of the threshold)
// sounds in 45 % of the seconds and three notes or more in 83 %, so the
// reward is heard from the start and grows through the session.
inline constexpr int kRewardScheme = 2;
inline constexpr int kSoundThreshold = 30;
// The built-in synthesizer, which every machine's list begins with.
inline constexpr int kMidiDeviceRow = 0;

inline void StageRewardSettings() {
    Feedback.RewardScheme = static_cast<std::int16_t>(kRewardScheme);
    Feedback.SoundThreshold = static_cast<std::int16_t>(kSoundThreshold);
    Feedback.MidiDeviceIndex = static_cast<std::int16_t>(kMidiDeviceRow);
}

}  // namespace first_start
