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

// The first frame from `from` on that begins `length` frames holding no
// drop-out (a run of `gap` or more frames of digital silence in both
// channels, which a sound server plays when a stream runs dry);
// frames.size() / 2 if the frames hold no such stretch yet.
std::size_t UnbrokenStretch(const std::vector<float>& frames, std::size_t from, std::size_t length,
                            std::size_t gap);
// How many drop-outs (as above) the frames hold from `from` on.
int DropOuts(const std::vector<float>& frames, std::size_t from, std::size_t gap);

// The frames one prominence measure analyses.
inline constexpr std::size_t kProminenceFrames = 32768;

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
