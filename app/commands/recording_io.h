#pragma once
// Loading a demo recording into the session and saving the session as a
// recording file, as the File menu, the exit and the other save questions
// call them.
#include <string>

#include "app/session/recording_file.h"

namespace commands {

// Asks for a demo recording and loads it: the replay is stopped and rewound,
// an unsaved session is offered for saving first (Yes goes on only when the
// save succeeded), the file is read whole into a staging copy with the
// progress window, and only then are the buffers and evaluation views cleared
// and the recording committed, its seconds analysed and the replay started.
// A file that cannot be read shows message 285 and leaves the previous
// session as it was; the box shows the reader's reason (file name, line,
// what was found) below the message. Does nothing while a sampling session,
// a load, a save or the exit runs, or once the program has ended.
void LoadRecording();

// Asks for a file name and writes the session: channel data, or a demo
// recording with the per-second vectors when withVectors is set. The outcome
// is in Session.SaveResult: session::kSaved (999) saved; 0 refused (under 5 seconds, or another
// load or save running); 32755 the dialog was cancelled; else the error
// number. Callers that asked for the save go on only on kSaved. Refused (0)
// once the program has ended.
void SaveRecording(bool withVectors);

// The quick-scan scores a recording file stores, as the save computes them
// just before it writes: slot 0, both channels, measures 1..7, stored in
// that slot, which becomes the active one.
session::StoredScores ScoreRecordingForSave();


// True while a load or a save is running; the exit and the other long
// routines refuse to start meanwhile.
bool RecordingIoBusy();
// Between loads and saves: no load waits on its save question. (The running
// flags are their routines' guards and fall back when they return.)
void ResetRecordingIo();

// Sets SessionDate and SessionTime from the file's creation date-time (its
// modification time where the file system keeps no creation time). Any error
// leaves both as they were.
void DateFromFileCreation(const std::string& path);

}  // namespace commands
