/*
 * Gives every MIDI service a table of error texts, a process-wide current service that is created
 * on first use, and a helper that sizes packed channel messages. Fail records a backend's
 * explanation under its code, and ErrorText returns that recorded text before the fixed ones, so
 * the latest Fail for a code is what the user reads.
 */
#include "platform/midi/midi_service.h"

#include <utility>

#include "platform/midi/system_midi.h"

namespace platform::midi {

std::string MidiService::ErrorText(int code) const {
    if (auto it = details_.find(code); it != details_.end()) return it->second;
    switch (code) {
    case MidiOk: return "The operation completed successfully.";
    case MidiErrBadDeviceId: return "The MIDI device identifier is out of range.";
    case MidiErrNotEnabled: return "The MIDI driver failed to enable.";
    case MidiErrAllocated: return "The MIDI device is already in use.";
    case MidiErrInvalidHandle: return "The MIDI device handle is invalid.";
    case MidiErrNoDriver: return "No MIDI driver is installed.";
    case MidiErrInvalidParam: return "An invalid MIDI message was passed.";
    default: return "Unspecified MIDI error (" + std::to_string(code) + ").";
    }
}

int MidiService::Fail(int code, std::string detail) {
    details_[code] = std::move(detail);
    return code;
}

namespace {
std::unique_ptr<MidiService>& Current() {
    static std::unique_ptr<MidiService> service;
    return service;
}
}  // namespace

MidiService& Midi() {
    auto& service = Current();
    if (!service) service = MakeSystemMidiService();
    return *service;
}

void SetMidiService(std::unique_ptr<MidiService> service) { Current() = std::move(service); }

int ChannelMessageLength(std::uint32_t packed) {
    const unsigned status = packed & 0xFFu;
    // Status bytes below 0x80 are data bytes and 0xF0 and up are system messages, so both give 0;
    // for example 0x403C90 (note on) gives 3, and 0x0005C3 (program change) gives 2.
    if (status < 0x80 || status >= 0xF0) return 0;
    const unsigned kind = status & 0xF0u;
    return (kind == 0xC0 || kind == 0xD0) ? 2 : 3;
}

}  // namespace platform::midi
