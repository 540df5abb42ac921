#pragma once
// The system's MIDI output: device -1 is the built-in synthesizer, devices
// 0..n-1 the ALSA sequencer's output ports in the order the sequencer lists
// them. A device that cannot work on this machine fails its query, so the
// device list leaves it out.
#include <memory>
#include <string>
#include <vector>

#include "platform/midi/alsa_ports.h"
#include "platform/midi/midi_service.h"
#include "platform/midi/soft_synth.h"

namespace platform::midi {

struct SystemMidiOptions {
    // Soundfont candidates; empty means the standard places.
    std::vector<std::string> soundfonts;
    // false renders the built-in synthesizer into memory instead of playing
    // it (tests, and nothing else).
    bool audio = true;
    std::string sequencer = "/dev/snd/seq";
};

class SystemMidiService : public MidiService {
public:
    explicit SystemMidiService(SystemMidiOptions options = {});

    int QueryDevice(int id, std::string& name) override;
    int DeviceCount() override;
    int Open(int id, Handle& handle) override;
    int Close(Handle handle) override;
    int Send(Handle handle, std::uint32_t packed) override;

    // Renders the built-in synthesizer's output while it is open in memory;
    // left and right interleaved frame by frame.
    std::vector<float> RenderBuiltIn(int frames);
    int BuiltInSampleRate() const { return synth_.SampleRate(); }

    static constexpr Handle kSynthHandle = 1;
    static constexpr Handle kPortHandle = 2;

private:
    std::string Soundfont() const;

    SystemMidiOptions options_;
    SoftSynth synth_;
    AlsaPorts ports_;
    std::vector<std::string> portNames_;  // as the last count listed them
};

std::unique_ptr<MidiService> MakeSystemMidiService();

}  // namespace platform::midi
