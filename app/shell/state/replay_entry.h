#pragma once
// The replay timer's state and the faces of the replay and stop buttons.
// Plain data; the replay loop is in app/shell/replay.h.
#include <cstdint>

#include "app/session/replay_control.h"

struct ReplayEntryState {
    bool TimerEnabled = false;      // timReplay.Enabled
    int IntervalMs = 1000;          // timReplay.Interval
    int ReplayButtonCell = session::kReplayDisabledCell;  // cell of the replay strip shown on picReplay
    int StopButtonCell = session::kStopDisabledCell;      // cell shown on picStop
    std::uint64_t Epoch = 0;        // changes whenever the replay is started, paused or rewound
    bool operator==(const ReplayEntryState&) const = default;
};

inline ReplayEntryState ReplayEntry;
