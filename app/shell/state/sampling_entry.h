#pragma once
// The sampling controls' state: the processing timer's switch and the
// cells shown on the start and stop buttons. Plain data; the controls are
// in app/shell/sampling.h.

struct SamplingEntryState {
    bool ProcessTimerEnabled = false;  // timProcess.Enabled
    int StartButtonCell = 0;           // last cell painted on picStartSmp
    int StopButtonCell = 0;            // last cell painted on picStopSmp
    bool operator==(const SamplingEntryState&) const = default;
};

inline SamplingEntryState SamplingEntry;
