#pragma once
// What a killed session save leaves behind: its hidden temporary file
// (platform/atomicfile.h) in the folder saved into, which only the next save
// there would clear. The folder of the last save is kept in config/ from the
// moment a save starts writing, so that the next start clears it there.
#include <string>

namespace session {

// config/lastSaveFolder.zrs: one string, the folder.
std::string LastSaveFolderFile();

// Called before a save writes into `folder`. The note is rewritten only when
// the folder changes; a note that cannot be written costs only the clean-up.
void NoteSaveFolder(const std::string& folder);

// At start-up: removes from the noted folder this program's temporary files
// left by writes that were killed (names of its own pattern only, regular
// files only, no link followed) and returns how many. No note, an unreadable
// one or a folder that is gone: nothing.
int ClearKilledSaveLeftovers();

}  // namespace session
