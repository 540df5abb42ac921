/*
 * A test double of MidiService. Tests fill devices; calls logs each Open, Close and Send in order,
 * even the ones that fail, so tests can check what was attempted. At most one handle is open at a
 * time, tracked in open_ and openId_.
 */
#include "platform/midi/fake_midi.h"

#include <algorithm>

namespace platform::midi {

const RecordingMidiService::Device* RecordingMidiService::Find(int id) const {
    for (const Device& d : devices)
        if (d.id == id) return &d;
    return nullptr;
}

int RecordingMidiService::QueryDevice(int id, std::string& name) {
    const Device* d = Find(id);
    if (!d) return MidiErrBadDeviceId;
    if (d->queryFails) return Fail(MidiErrNoDriver, "The device does not answer.");
    name = d->name;
    return MidiOk;
}

int RecordingMidiService::DeviceCount() {
    int count = 0;
    // One more than the highest id, with gaps counted: ids 0 and 3 give 4, and only the default
    // device (-1) gives 0.
    for (const Device& d : devices) count = std::max(count, d.id + 1);
    return count;
}

int RecordingMidiService::Open(int id, Handle& handle) {
    calls.push_back({Call::Open, id, 0, 0});
    handle = 0;
    const Device* d = Find(id);
    if (!d) return MidiErrBadDeviceId;
    // A second Open fails even for the same id while one is open; handle stays 0 on every failure.
    if (open_ != 0) return MidiErrAllocated;
    if (d->openFails) return Fail(MidiErrNotEnabled, openError);
    // Handles are id + 1000, so the default device gets 999 and never 0, which means nothing is
    // open.
    open_ = HandleOf(id);
    openId_ = id;
    handle = open_;
    return MidiOk;
}

int RecordingMidiService::Close(Handle handle) {
    calls.push_back({Call::Close, 0, handle, 0});
    if (handle == 0 || handle != open_) return MidiErrInvalidHandle;
    const Device* d = Find(openId_);
    open_ = 0;
    // The handle is released before the closeFails check, so a failing Close still leaves nothing
    // open.
    openId_ = -2;
    if (d && d->closeFails) return Fail(MidiErrUnspecified, closeError);
    return MidiOk;
}

int RecordingMidiService::Send(Handle handle, std::uint32_t packed) {
    calls.push_back({Call::Send, 0, handle, packed});
    if (handle == 0 || handle != open_) return MidiErrInvalidHandle;
    const Device* d = Find(openId_);
    if (d && d->sendFails) return Fail(MidiErrUnspecified, sendError);
    return MidiOk;
}

std::vector<std::array<int, 3>> RecordingMidiService::Sent() const {
    std::vector<std::array<int, 3>> out;
    // Unpacks the low byte as status, then data 1 and data 2: 0x403C90 gives (0x90, 0x3C, 0x40).
    // Failed sends are listed too.
    for (const Call& c : calls)
        if (c.kind == Call::Send)
            out.push_back({static_cast<int>(c.packed & 0xFF), static_cast<int>((c.packed >> 8) & 0xFF),
                           static_cast<int>((c.packed >> 16) & 0xFF)});
    return out;
}

}  // namespace platform::midi
