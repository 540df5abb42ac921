#pragma once
// Output to the ALSA sequencer's writable ports (external synthesizers,
// keyboards, soft synths) through RtMidi.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class RtMidiOut;

namespace platform::midi {

class AlsaPorts {
public:
    // sequencer: the sequencer's device node; without it nothing is tried,
    // so a machine without one lists no ports and prints nothing.
    explicit AlsaPorts(std::string sequencer = "/dev/snd/seq");
    ~AlsaPorts();
    AlsaPorts(const AlsaPorts&) = delete;
    AlsaPorts& operator=(const AlsaPorts&) = delete;

    // The output ports' names as they are now; empty, with the reason in
    // error, when there is no sequencer.
    std::vector<std::string> List(std::string& error);
    // Connects to the port of that name wherever it is in the list now, so
    // that a port list that changed since it was shown cannot pick another
    // device.
    bool Open(const std::string& name, std::string& error);
    void Close();
    bool IsOpen() const { return out_ != nullptr; }
    bool Send(const unsigned char* bytes, std::size_t count, std::string& error);

private:
    std::unique_ptr<RtMidiOut> MakeClient(std::string& error);

    std::string sequencer_;
    std::unique_ptr<RtMidiOut> out_;
    std::string sendError_;
};

}  // namespace platform::midi
