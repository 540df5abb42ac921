#pragma once
// What the other subsystems call of the reward sound and the MIDI output:
// SilenceRewardNotes, CloseMidiOut, PlayRewardForCurrentFrame,
// ToggleRewardSound and the rest of both.
#include "app/feedback/midi_out.h"
#include "app/feedback/reward_sound.h"
