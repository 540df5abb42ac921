#pragma once
// The MIDI output service the program plays through: a list of output
// devices, opening one by identifier, short channel messages and an error
// text for every failure. Identifier -1 is the default device (the built-in
// synthesizer); 0..DeviceCount()-1 are the other output devices.
//
// Every call returns a result code, 0 for success. The code's text comes from
// ErrorText; for a failure that the backend explained, that is the backend's
// own explanation of its latest failure with that code.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace platform::midi {

using Handle = std::uint32_t;  // 0 is no device

enum ResultCode : int {
    MidiOk = 0,
    MidiErrUnspecified = 1,
    MidiErrBadDeviceId = 2,
    MidiErrNotEnabled = 3,
    MidiErrAllocated = 4,
    MidiErrInvalidHandle = 5,
    MidiErrNoDriver = 6,
    MidiErrInvalidParam = 11,
};

class MidiService {
public:
    virtual ~MidiService() = default;

    // The device's display name, or a failure when it cannot be used.
    virtual int QueryDevice(int id, std::string& name) = 0;
    virtual int DeviceCount() = 0;
    virtual int Open(int id, Handle& handle) = 0;
    virtual int Close(Handle handle) = 0;
    // status in the low byte, then data 1 and data 2.
    virtual int Send(Handle handle, std::uint32_t packed) = 0;
    virtual std::string ErrorText(int code) const;

protected:
    // Records the backend's explanation for the code and returns the code.
    int Fail(int code, std::string detail);

private:
    std::map<int, std::string> details_;
};

// The service in use: the system's (built-in synthesizer and ALSA ports) on
// first use unless a test put another in place.
MidiService& Midi();
// Replaces the service in use; nullptr goes back to the system's on the next
// call. The previous service is destroyed, closing whatever it had open.
void SetMidiService(std::unique_ptr<MidiService> service);

// The bytes of a packed channel message: 3, or 2 for program change and
// channel pressure, which carry one data byte; 0 for anything that is no
// channel message.
int ChannelMessageLength(std::uint32_t packed);

}  // namespace platform::midi
