#pragma once
// The MIDI output layer: the one open output device, its device list, short
// channel messages and the channel commands built on them. Every failed
// device call shows the device's own error text in a message box and the
// program goes on.
#include <cstdint>
#include <vector>

#include "app/feedback/state.h"

namespace feedback {

// The status bytes of the channel messages the program sends: the message's
// kind plus the channel, 0..15.
inline constexpr int kMidiNoteOn = 0x90;
inline constexpr int kMidiControlChange = 0xB0;
inline constexpr int kMidiProgramChange = 0xC0;

// Empties the list, then adds the built-in synthesizer (identifier -1) and
// the devices 0..n-1, each only when its query succeeds.
void FillMidiDeviceList(std::vector<MidiDeviceRow>& list);
// Closes any open device first; opens the device into Feedback.hMidiOut.
// A refused open shows the device's text and leaves no device open (and the
// reward sound's device no longer set up).
bool OpenMidiOut(int deviceId);
// Silences both reward channels, then closes the open device; nothing when
// none is open. The handle is cleared even when the close fails.
void CloseMidiOut();
// Sends one channel message on the open device; without one, nothing.
void MidiShortMsg(int status, int data1, int data2);
// status + data1 x 256 + data2 x 65536, with the status kept to 8 bits and
// the data to 7, so that no value can turn into another message.
std::int32_t PackMidiMessage(int status, int data1, int data2);
// All sound off (controller 120), then all notes off (123).
void MidiAllNotesOff(int channel);
void MidiControlChange(int channel, int controller, int value);
void MidiSetPan(int channel, int value);
// Bank select (controller 0), then the program change.
void MidiSelectProgram(int channel, int bank, int program);
// Note 50 at velocity 1 on channel 0; true when the device took it. Shows
// nothing and sends no note-off.
bool MidiTestNote();
// Shows the device's text for the result code with an OK button. While one
// such box is up, further errors are not stacked on it.
void ShowMidiError(int resultCode);

}  // namespace feedback
