#pragma once
// Measures of rendered or recorded stereo audio (left and right interleaved)
// and the reward chords they are taken of.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace audio {

// The loudest sample, either channel, from frame `from` on.
float Peak(const std::vector<float>& frames, std::size_t from = 0);
double Dbfs(float level);
// The first frame whose sample reaches the level; frames.size() / 2 if none.
std::size_t Onset(const std::vector<float>& frames, float level);

// How far each note's pitch stands above the louder of the semitones beside
// it (the strongest bin within a sixth of a semitone of each), in dB;
// left and right summed, 32768 frames (0.74 s at 44.1 kHz) from frame
// `from`, Hann window.
std::vector<double> NoteProminenceDb(const std::vector<float>& frames, int rate, std::size_t from,
                                     const std::vector<int>& notes);

double NoteHz(int note);

}  // namespace audio

// A machine of the project's own kind has the soundfont and the sound
// server (scripts/setup.sh); CI must not pass by skipping what it lacks.
#define REQUIRE_OR_SKIP(condition, why)                                                        \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            if (std::getenv("CI")) FAIL() << (why);                                            \
            GTEST_SKIP() << (why);                                                             \
        }                                                                                      \
    } while (0)
