#pragma once
// The built-in software synthesizer: FluidSynth with a General MIDI
// soundfont, heard through FluidSynth's own audio driver or rendered into
// memory when there is no audio output to play to.
#include <cstdint>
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

private:
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
};

}  // namespace platform::midi
