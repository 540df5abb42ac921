#pragma once
// The built-in software synthesizer: FluidSynth with a General MIDI
// soundfont, heard through FluidSynth's own audio driver or rendered into
// memory when there is no audio output to play to.
//
// Level: the reward chord uses soft velocities (40..48 at most), which
// FluidSynth's stock response (amplitude with the square of the velocity,
// master gain 0.2) plays near -34 dBFS, too quiet to be heard at a desktop's
// volume. So the synthesizer answers velocity more gently and sets its gain
// once per soundfont from a chord rendered at start: the loudest reward
// (five notes at their caps on both channels, the default instrument) peaks
// at kRewardPeakDbfs, and five notes at full velocity on both channels stay
// below kFullVelocityPeakDbfs, whichever limit is lower. Other instruments
// of a soundfont differ by up to 20 dB from the default one; a peak limiter
// at kLimitDbfs on the output keeps the loudest of them from clipping.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_audio_driver_t fluid_audio_driver_t;

namespace platform::midi {

// Where a General MIDI soundfont is installed on a Linux system, most
// specific first: FluidSynth's own default, then the distributions' default
// links and the common soundfont packages, in every XDG data folder.
std::vector<std::string> StandardSoundfontPaths();
// The first candidate that is a readable file; "" when none is.
std::string FindSoundfont(const std::vector<std::string>& candidates);

// The audio driver that can play on this machine right now: PipeWire or
// PulseAudio when their server's socket exists, ALSA when a playback device
// exists; "" with the reason when none can. Checked this way so that a
// machine without sound never waits on a driver that tries to connect or
// start a server.
std::string PickAudioDriver(std::string& why);

inline constexpr double kRewardPeakDbfs = -9.0;
inline constexpr double kFullVelocityPeakDbfs = -1.0;
inline constexpr double kLimitDbfs = -0.5;

// Holds stereo output under a ceiling: the gain drops at once to what the
// loudest sample of a frame needs and comes back to 1 over a release time,
// so no sample passes the ceiling and quiet passages are left as they are.
class PeakLimiter {
public:
    PeakLimiter(double ceilingDbfs, int sampleRate);
    void Process(float* left, float* right, int frames);

private:
    float ceiling_;
    float release_;  // share of the way back to 1 per frame
    float gain_ = 1.0f;
};

class SoftSynth {
public:
    SoftSynth() = default;
    ~SoftSynth();
    SoftSynth(const SoftSynth&) = delete;
    SoftSynth& operator=(const SoftSynth&) = delete;

    // Loads the soundfont into a new synthesizer and, with audio, starts the
    // audio driver. On failure nothing stays running and error says why.
    bool Start(const std::string& soundfont, bool audio, std::string& error);
    void Stop();
    bool Running() const { return synth_ != nullptr; }

    // Plays one packed channel message; false for anything else.
    bool Play(std::uint32_t packed);
    // Renders frames of stereo output (only without an audio driver, which
    // would otherwise render the same voices concurrently).
    void Render(float* left, float* right, int frames);
    int SampleRate() const;
    // The master gain the level measurement gave this soundfont.
    double Gain() const;

private:
    static constexpr int kPanController = 10;

    static int RenderForDriver(void* self, int len, int nfx, float* fx[], int nout, float* out[]);
    bool PanIs(int channel, int value) const;
    // Renders into zeroed buffers, effects mixed in, limited.
    void RenderLimited(float* left, float* right, int frames);

    std::unique_ptr<PeakLimiter> limiter_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
};

}  // namespace platform::midi
