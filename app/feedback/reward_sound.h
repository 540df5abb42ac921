#pragma once
// The reward sound: from the 15th second of a replay on, the measure of the
// reward scheme for channel A and for channel B becomes a chord of up to five
// notes, A on MIDI channel 0 panned left, B on channel 1 panned right; the
// higher the measure against the sound threshold, the more notes and the
// louder.
#include <string>
#include <vector>

namespace platform {
class Timer;
}

namespace feedback {

// One note of a channel's chord.
struct RewardNote {
    int note;
    int velocity;
};

// The notes a score s (0..100) plays against threshold T (> 0), lowest
// first: note 52 always, then 59, 66, 73 and 80 once s reaches 22, 42, 62
// and 82 per cent of T; velocities grow with s / T up to their caps. A
// score outside 0..100 plays as the nearer end, one that is no number as 0.
std::vector<RewardNote> RewardChord(double s, int T);
// The threshold the current scheme plays against.
int RewardThreshold();

// The reward step of the current second, the last step of the per-second
// chain.
void PlayRewardForCurrentFrame();
// Plays a's chord on channel 0 and b's on channel 1. In the "==" mode both
// become their mean first, and the caller's values with them.
void PlayRewardNotes(double& a, double& b);
// The device list's row of the chosen device (filling the list on first
// use); a stored row the list does not have falls back to row 0, the
// built-in synthesizer, for this run only: Feedback.MidiDeviceIndex keeps
// the stored row, so its device is used again once it is back. -1 without a
// row to open.
int ChosenMidiDeviceRow();
// Opens the chosen row's device and sets up both channels, as every opening
// of the device does; false (and Feedback.MidiOpen cleared) when there is no
// row or the device refused, which then showed its own text.
bool OpenChosenMidiDevice();
// (Re)opens the chosen device and sets up both channels; Feedback.MidiOpen
// tells whether that worked. Without any device, message 260.
void OpenMidiDevice();
// Switches the sound off (silencing it), or opens the device, switches it on
// and plays the test chord.
void ToggleRewardSound();
// Makes `scheme` the one ToggleRewardSound then switches on, the sound
// marked off, unless that scheme is the one sounding: the toggle then
// switches it off.
void ChooseSchemeToToggle(int scheme);
// Flips between each channel playing its own measure and both playing the
// mean, and captions the mode label.
void ToggleSoundLR();
// Text 210, "<>" while each channel plays its own measure or "==" for the
// mean, text 211: "L<>R" and "L==R" in English.
std::string SoundLRCaption();
// The scheme's captions in the settings window and over the history panels;
// a scheme outside 1..9 changes nothing.
void ShowRewardScheme(int scheme);
// Ends every reward note still sounding, on both channels.
void SilenceRewardNotes();

// The settings window's one-shot that silences a test chord 2500 ms after it
// started. Starting it again gives the newest chord its full time.
platform::Timer& SoundsOffTimer();
void StartSoundsOffTimer();
void timSoundsOff_Timer();

}  // namespace feedback
