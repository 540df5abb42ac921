/*
 * Recording load and save entry points that only read or set session flags; a save sets SaveResult
 * to 0.
 */
#include "app/session/recording_io.h"

#include "app/session/state.h"

void LoadRecording() {}

void SaveRecording(bool) { Session.SaveResult = 0; }

bool OfferToSaveSession() { return !Session.SessionUnsaved; }

bool RecordingIoBusy() { return Session.LoadingSession || Session.SavingSession; }

void DateFromFileCreation(const std::string&) {}
