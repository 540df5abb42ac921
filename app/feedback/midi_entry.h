#pragma once
// The MIDI output as the exit sequence uses it, until the output device
// exists: no device is ever open, so there is nothing to silence or close.

// Ends every reward note still sounding.
void SilenceRewardNotes();
// Closes the output device; a close error would show the device's text.
void CloseMidiOut();

// The reward step of one replay tick.
void PlayRewardForCurrentFrame();
// The Evaluate menu's sound switch.
void ToggleRewardSound();
