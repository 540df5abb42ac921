#pragma once
// A MIDI service that plays nothing and records every call, with devices
// that can be told to fail; for the tests of everything built on the output.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/midi/midi_service.h"

namespace platform::midi {

class RecordingMidiService : public MidiService {
public:
    struct Device {
        int id = -1;  // -1 the default device, else 0..n-1
        std::string name;
        bool queryFails = false;
        bool openFails = false;   // refuses with openError
        bool sendFails = false;   // every send fails with sendError
        bool closeFails = false;
    };
    struct Call {
        enum Kind { Open, Close, Send } kind;
        int id;            // Open: the identifier asked for
        Handle handle;     // Close, Send: the handle given
        std::uint32_t packed;
    };

    std::vector<Device> devices;
    std::vector<Call> calls;
    std::string openError = "The device refused to open.";
    std::string sendError = "The device did not take the message.";
    std::string closeError = "The device did not close.";

    int QueryDevice(int id, std::string& name) override;
    int DeviceCount() override;
    int Open(int id, Handle& handle) override;
    int Close(Handle handle) override;
    int Send(Handle handle, std::uint32_t packed) override;

    // The sends since the last clear as (status, data 1, data 2).
    std::vector<std::array<int, 3>> Sent() const;
    // The open device's identifier, or nothing open.
    bool IsOpen() const { return open_ != 0; }
    int OpenId() const { return openId_; }
    static Handle HandleOf(int id) { return static_cast<Handle>(id + 1000); }

private:
    const Device* Find(int id) const;

    Handle open_ = 0;
    int openId_ = -2;
};

}  // namespace platform::midi
