#pragma once
// The sampling controls: the start and stop buttons of the main window's
// top bar begin, pause and end a live sampling session. No acquisition
// exists, so the processing timer's step is empty and no samples arrive.
#include "app/shell/state/sampling_entry.h"

namespace platform {
class Timer;
}

namespace shell {

// Begins a session: offers the unsaved session for saving (a refused,
// failed or cancelled save starts nothing), resets the buffers and the
// evaluation views, dates the session now and starts the processing timer.
void StartSampling();
// Ends the running session: Sampling and SamplingPaused cleared, the
// processing timer off, the replay faces back at rest.
void EndSampling();
// The processing timer's step (acquisition): empty.
void ProcessTick();
// What a new session resets of the previous one's evaluation, whether it is
// sampled or loaded: the long scan (hidden and cleared) and the evaluation
// mode. The views of the session follow session::TellSessionChanged.
void ResetViewsForNewSession();

// timProcess: the main window's once UseProcessTimer named it.
platform::Timer& ProcessTimer();
void UseProcessTimer(platform::Timer* timer);
// The sampling controls as the program starts them, the private timer off.
// The main window must be gone (its timer is its own).
void ResetSampling();

void StartSmp_MouseMove(int button, int shift);
void StartSmp_MouseDown(int button, int shift);
void StartSmp_MouseUp(int button, int shift);
void StopSmp_MouseMove(int button, int shift);
void StopSmp_MouseDown(int button, int shift);
void StopSmp_MouseUp(int button, int shift);

}  // namespace shell
