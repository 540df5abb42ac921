/*
 * Defines four entry points at global scope, each with an empty body.
 */
#include "app/feedback/midi_entry.h"

void SilenceRewardNotes() {}

void CloseMidiOut() {}

void PlayRewardForCurrentFrame() {}

void ToggleRewardSound() {}
