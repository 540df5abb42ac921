/*
 * Puts the built-in synthesizer behind device -1 and the sequencer's output ports behind 0..n-1,
 * each with its own fixed handle, so at most one of each can be open. DeviceCount reads the port
 * list again and caches it in portNames_. QueryDevice and Open index that cache, so a port id only
 * means something after a count. Failures that carry an explanation go through Fail, and ErrorText
 * then returns that explanation.
 */
#include "platform/midi/system_midi.h"

#include <utility>

namespace platform::midi {

SystemMidiService::SystemMidiService(SystemMidiOptions options)
    : options_(std::move(options)), ports_(options_.sequencer) {}

// A non-empty soundfont list in the options replaces the standard places entirely; the result is
// empty when no candidate is a readable file.
std::string SystemMidiService::Soundfont() const {
    return FindSoundfont(options_.soundfonts.empty() ? StandardSoundfontPaths() : options_.soundfonts);
}

namespace {
std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* kNoSoundfont =
    "The built-in synthesizer has no General MIDI soundfont: none is installed in the standard places "
    "(/usr/share/sounds/sf2, /usr/share/soundfonts). Install a soundfont package such as timgm6mb-soundfont "
    "or fluid-soundfont-gm, or choose another MIDI device.";
}  // namespace

int SystemMidiService::QueryDevice(int id, std::string& name) {
    if (id == -1) {
        const std::string sf = Soundfont();
        if (sf.empty()) return Fail(MidiErrNoDriver, kNoSoundfont);
        // With audio, the query fails when no driver could play, so the device list leaves the
        // synthesizer out instead of offering a device that would fail on open.
        if (options_.audio) {
            std::string why;
            if (PickAudioDriver(why).empty()) return Fail(MidiErrNoDriver, why);
        }
        name = "Built-in synthesizer (" + BaseName(sf) + ")";
        return MidiOk;
    }
    if (id < 0 || id >= static_cast<int>(portNames_.size())) return MidiErrBadDeviceId;
    name = portNames_[static_cast<std::size_t>(id)];
    return MidiOk;
}

int SystemMidiService::DeviceCount() {
    std::string why;
    // The reason from List is dropped here; a failed listing just counts 0 devices.
    portNames_ = ports_.List(why);
    return static_cast<int>(portNames_.size());
}

int SystemMidiService::Open(int id, Handle& handle) {
    handle = 0;
    std::string error;
    if (id == -1) {
        // A second open while the synthesizer runs is refused rather than restarting it, so a
        // handle already given out stays valid.
        if (synth_.Running()) return MidiErrAllocated;
        const std::string sf = Soundfont();
        if (sf.empty()) return Fail(MidiErrNoDriver, kNoSoundfont);
        if (!synth_.Start(sf, options_.audio, error)) return Fail(MidiErrNotEnabled, error);
        handle = kSynthHandle;
        return MidiOk;
    }
    if (id < 0 || id >= static_cast<int>(portNames_.size())) {
        // The list may never have been read in this run, or the sequencer
        // may have gone: say which.
        std::string why;
        if (ports_.List(why).empty() && !why.empty()) return Fail(MidiErrBadDeviceId, why);
        return MidiErrBadDeviceId;
    }
    if (ports_.IsOpen()) return MidiErrAllocated;
    if (!ports_.Open(portNames_[static_cast<std::size_t>(id)], error)) return Fail(MidiErrNotEnabled, error);
    handle = kPortHandle;
    return MidiOk;
}

int SystemMidiService::Close(Handle handle) {
    if (handle == kSynthHandle && synth_.Running()) {
        synth_.Stop();
        return MidiOk;
    }
    if (handle == kPortHandle && ports_.IsOpen()) {
        ports_.Close();
        return MidiOk;
    }
    return MidiErrInvalidHandle;
}

int SystemMidiService::Send(Handle handle, std::uint32_t packed) {
    // The length check comes first, so a non-channel message fails with MidiErrInvalidParam even
    // on a bad handle; 0x0045C0 gives 2, and only the status and program bytes go to the port.
    const int length = ChannelMessageLength(packed);
    if (length == 0) return MidiErrInvalidParam;
    if (handle == kSynthHandle && synth_.Running()) return synth_.Play(packed) ? MidiOk : MidiErrInvalidParam;
    if (handle == kPortHandle && ports_.IsOpen()) {
        const unsigned char bytes[3] = {static_cast<unsigned char>(packed & 0xFF),
                                        static_cast<unsigned char>((packed >> 8) & 0x7F),
                                        static_cast<unsigned char>((packed >> 16) & 0x7F)};
        std::string error;
        if (!ports_.Send(bytes, static_cast<std::size_t>(length), error)) return Fail(MidiErrUnspecified, error);
        return MidiOk;
    }
    return MidiErrInvalidHandle;
}

std::vector<float> SystemMidiService::RenderBuiltIn(int frames) {
    // When the synthesizer is not running or its audio driver is, Render leaves the buffers as
    // they are, so the result is frames pairs of zeros; frames <= 0 gives an empty vector.
    std::vector<float> left(static_cast<std::size_t>(frames > 0 ? frames : 0));
    std::vector<float> right(left.size());
    synth_.Render(left.data(), right.data(), frames);
    std::vector<float> out(left.size() * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        out[2 * i] = left[i];
        out[2 * i + 1] = right[i];
    }
    return out;
}

std::unique_ptr<MidiService> MakeSystemMidiService() { return std::make_unique<SystemMidiService>(); }

}  // namespace platform::midi
