/*
 * Drives the one output device held in Feedback.hMidiOut through the platform MIDI service. Every
 * message helper funnels into MidiShortMsg, which does nothing while the handle is 0. OpenMidiOut
 * always closes first, and closing silences channels 0 and 1 before the handle is released. A send
 * failure is shown once per opening, and ShowMidiError never stacks a second box.
 */
#include "app/feedback/midi_out.h"

#include "app/session/message_box.h"
#include "platform/forms/toolkit.h"
#include "platform/midi/midi_service.h"

namespace feedback {

using platform::midi::Midi;

void FillMidiDeviceList(std::vector<MidiDeviceRow>& list) {
    list.clear();
    std::string name;
    // Queried before the numbered devices, so the built-in synthesizer, when it answers, lands in
    // row 0, the row ChosenMidiDeviceRow falls back to.
    if (Midi().QueryDevice(-1, name) == platform::midi::MidiOk) list.push_back({name, -1});
    const int count = Midi().DeviceCount();
    for (int id = 0; id < count; ++id) {
        name.clear();
        if (Midi().QueryDevice(id, name) == platform::midi::MidiOk) list.push_back({name, id});
    }
}

bool OpenMidiOut(int deviceId) {
    // Silences and releases any device still held before the new open replaces the handle.
    CloseMidiOut();
    platform::midi::Handle handle = 0;
    const int result = Midi().Open(deviceId, handle);
    Feedback.hMidiOut = result == platform::midi::MidiOk ? handle : 0;
    // Each opening gets one fresh chance to report a send failure.
    Feedback.MidiSendErrorShown = false;
    if (result != platform::midi::MidiOk) ShowMidiError(result);
    // Whoever opened the device before set up channels on it, and it is gone.
    if (Feedback.hMidiOut == 0) Feedback.MidiOpen = false;
    return Feedback.hMidiOut != 0;
}

void CloseMidiOut() {
    if (Feedback.hMidiOut == 0) return;
    // Notes still sounding would otherwise hang on an external synthesizer
    // after the program let go of it.
    MidiAllNotesOff(0);
    MidiAllNotesOff(1);
    const platform::midi::Handle handle = Feedback.hMidiOut;
    // Cleared before Close, so even a failing close leaves no handle for MidiShortMsg to send on.
    Feedback.hMidiOut = 0;
    const int result = Midi().Close(handle);
    if (result != platform::midi::MidiOk) ShowMidiError(result);
}

std::int32_t PackMidiMessage(int status, int data1, int data2) {
    // Example: status 0x90, note 50 and velocity 1 pack to 0x90 | 0x3200 | 0x10000 = 0x013290.
    return static_cast<std::int32_t>((status & 0xFF) | ((data1 & 0x7F) << 8) | ((data2 & 0x7F) << 16));
}

void MidiShortMsg(int status, int data1, int data2) {
    if (Feedback.hMidiOut == 0) return;
    const int result =
        Midi().Send(Feedback.hMidiOut, static_cast<std::uint32_t>(PackMidiMessage(status, data1, data2)));
    if (result == platform::midi::MidiOk) return;
    // A device that fails one message fails the dozen of every replay
    // second: the user hears about it once per opening.
    if (Feedback.MidiSendErrorShown) return;
    // Set before the box is shown, so further failures while it is up stay silent too.
    Feedback.MidiSendErrorShown = true;
    ShowMidiError(result);
}

void MidiAllNotesOff(int channel) {
    MidiControlChange(channel, 120, 0);
    MidiControlChange(channel, 123, 0);
}

void MidiControlChange(int channel, int controller, int value) {
    MidiShortMsg(kMidiControlChange + channel, controller, value);
}

void MidiSetPan(int channel, int value) { MidiControlChange(channel, 10, value); }

void MidiSelectProgram(int channel, int bank, int program) {
    MidiControlChange(channel, 0, bank);
    MidiShortMsg(kMidiProgramChange + channel, program, 0);
}

bool MidiTestNote() {
    if (Feedback.hMidiOut == 0) return false;
    // Sent directly rather than through MidiShortMsg, so a refusal only yields false and never
    // raises the error box.
    return Midi().Send(Feedback.hMidiOut, static_cast<std::uint32_t>(PackMidiMessage(kMidiNoteOn, 50, 1))) ==
           platform::midi::MidiOk;
}

void ShowMidiError(int resultCode) {
    static bool showing = false;
    // The static flag stays set while a box is up; a nested call finds the guard false and returns
    // at once.
    platform::ReentryGuard guard(showing);
    if (!guard) return;
    session::ShowMessageText(Midi().ErrorText(resultCode), session::MsgOk);
}

}  // namespace feedback
