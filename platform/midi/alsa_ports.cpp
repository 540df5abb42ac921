/*
 * Wraps RtMidi's ALSA output. Each List or Open makes a fresh client, and only a client whose port
 * opened is kept in out_ for Send, until Close or the next Open. Failures reach the caller as text
 * in the error argument instead of exceptions: constructor failures are caught, and later RtMidi
 * errors are routed into a string by KeepError.
 */
#include "platform/midi/alsa_ports.h"

#include <rtmidi/RtMidi.h>
#include <sys/stat.h>

namespace platform::midi {

namespace {
// RtMidi throws its errors unless a callback takes them; with the callback
// the text lands where the caller can show it and nothing is printed.
void KeepError(RtMidiError::Type, const std::string& text, void* data) {
    *static_cast<std::string*>(data) = text;
}
}  // namespace

AlsaPorts::AlsaPorts(std::string sequencer) : sequencer_(std::move(sequencer)) {}

AlsaPorts::~AlsaPorts() { Close(); }

std::unique_ptr<RtMidiOut> AlsaPorts::MakeClient(std::string& error) {
    struct stat st {};
    if (::stat(sequencer_.c_str(), &st) != 0) {
        error = "No ALSA sequencer on this machine (" + sequencer_ + " does not exist).";
        return nullptr;
    }
    try {
        // No error callback exists yet at construction, so failures arrive as exceptions and are
        // turned into text here.
        auto out = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, "Cortaviq");
        return out;
    } catch (const RtMidiError& e) {
        error = "The ALSA sequencer could not be opened: " + e.getMessage();
    } catch (const std::exception& e) {
        error = std::string("The ALSA sequencer could not be opened: ") + e.what();
    }
    return nullptr;
}

std::vector<std::string> AlsaPorts::List(std::string& error) {
    std::vector<std::string> names;
    std::unique_ptr<RtMidiOut> client = MakeClient(error);
    if (!client) return names;
    std::string callbackError;
    // The callback writes into a local string, and the client dies at the end of List, so the
    // pointer never outlives its target.
    client->setErrorCallback(KeepError, &callbackError);
    const unsigned count = client->getPortCount();
    for (unsigned i = 0; i < count; ++i) {
        std::string name = client->getPortName(i);
        if (!name.empty()) names.push_back(std::move(name));
    }
    // A callback error is reported only when no name was gathered; a partial list comes back
    // without it.
    if (names.empty() && !callbackError.empty()) error = callbackError;
    return names;
}

bool AlsaPorts::Open(const std::string& name, std::string& error) {
    // Closing first means a failed Open leaves no port open.
    Close();
    std::unique_ptr<RtMidiOut> client = MakeClient(error);
    if (!client) return false;
    std::string callbackError;
    client->setErrorCallback(KeepError, &callbackError);
    const unsigned count = client->getPortCount();
    for (unsigned i = 0; i < count; ++i) {
        // Names are compared exactly, and the first matching index is opened.
        if (client->getPortName(i) != name) continue;
        client->openPort(i, "Cortaviq output");
        if (!client->isPortOpen()) {
            error = callbackError.empty() ? "The MIDI port " + name + " could not be connected." : callbackError;
            return false;
        }
        // Redirects the callback to the member, since callbackError ends with this call while the
        // client lives on in out_.
        client->setErrorCallback(KeepError, &sendError_);
        out_ = std::move(client);
        return true;
    }
    error = "The MIDI port " + name + " is no longer there.";
    return false;
}

void AlsaPorts::Close() {
    if (out_) out_->closePort();
    out_.reset();
}

bool AlsaPorts::Send(const unsigned char* bytes, std::size_t count, std::string& error) {
    if (!out_) {
        error = "No MIDI port is connected.";
        return false;
    }
    // Cleared before each message, so an earlier message's error is not reported again;
    // sendMessage reports through the callback, and the string is read afterwards.
    sendError_.clear();
    out_->sendMessage(bytes, count);
    if (!sendError_.empty()) {
        error = sendError_;
        return false;
    }
    return true;
}

}  // namespace platform::midi
