#pragma once
// What every view of the session does when the session in memory is
// replaced or cleared; run by session::TellSessionChanged.

namespace commands {

// The spectrogram names the new session's file and draws its page, the
// quick-scan panel shows no scan, the progress report's slots are emptied
// (their scores went with the quick scan's) and the report is hidden, and
// the suite overlay, once made, is drawn from the new state.
void ShowSessionInEveryView();

}  // namespace commands
