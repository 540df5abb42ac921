#include "app/session/save_leftovers.h"

#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/valuefile.h"

namespace session {

namespace {
// The note file and the folder it names now, so that saves into one folder
// write it once.
std::string& Noted() {
    static std::string noted;
    return noted;
}
std::string NoteKey(const std::string& folder) { return LastSaveFolderFile() + '\n' + folder; }
}  // namespace

std::string LastSaveFolderFile() { return platform::JoinPath(platform::ConfigFolder(), "lastSaveFolder.zrs"); }

void NoteSaveFolder(const std::string& folder) {
    const std::string native = platform::NativePath(folder);
    if (Noted() == NoteKey(native)) return;
    try {
        platform::ValueWriter w(LastSaveFolderFile());
        w.writeString(native);
        w.commit();
        Noted() = NoteKey(native);
    } catch (const platform::Error&) {
    }
}

int ClearKilledSaveLeftovers() {
    std::string folder;
    try {
        platform::ValueReader r(LastSaveFolderFile());
        folder = r.readString();
    } catch (const platform::Error&) {
        return 0;
    }
    Noted() = NoteKey(folder);
    if (folder.empty() || folder.front() != '/') return 0;
    return platform::RemoveStaleTemporaries(folder);
}

}  // namespace session
