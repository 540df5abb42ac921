#pragma once
// The question before the session in memory is lost: a load, a new sampling,
// a session opened in the progress report or the long scan, the end of the
// program all ask it the same way.

namespace session {

// When the session is unsaved asks message 263 (Yes, No, Cancel); Yes saves
// it as channel data through the save command. Returns true when the caller
// may go on: No, or Yes with a successful save. Cancel, a refused or failed
// save return false. A saved session returns true at once.
bool OfferToSaveSession();

}  // namespace session
