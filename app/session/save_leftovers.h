#pragma once
// What a killed write leaves behind: its hidden temporary file
// (platform/atomicfile.h) in the folder written into, which nothing else
// would clear. While a save writes, and from the start on for every write,
// the path of each temporary file is noted in config/ before the file
// exists, so that the next start removes exactly those files, and only when
// they are still a leftover. Two running copies share the note; each read,
// change and write of it holds a lock that no other account can take, and
// that nothing waits on for more than a moment, so a save or a start never
// waits on another account, nor long on a copy that hangs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AnnounceTemporaries;
}

namespace session {

// config/pendingSaves.lst: the noted paths, each ended by a zero byte (a path
// holds any other byte, quotes and backslashes too).
inline constexpr const char* kSaveNoteName = "pendingSaves.lst";
std::string SaveNoteFile();
// config/pendingSaves.lock: the lock of every read, change and write of the
// note, a private (0600) file of the config folder's owner that only that
// account opens; a lock file of another mode or owner is made anew.
inline constexpr const char* kSaveNoteLockName = "pendingSaves.lock";
// A noted path leaves the note only once its file is gone (renamed into
// place, removed by its write, or cleared as a leftover). The note holds at
// most kMaxNotedTemporaries paths: a write that finds it full first clears
// the oldest noted leftovers as the start does (only a file whose lock it
// can take, so another copy's write in progress stays) until there is room;
// a note full of writes still in progress notes no more until one ends.
inline constexpr std::size_t kMaxNotedTemporaries = 64;
inline constexpr std::size_t kMaxNotedPathBytes = 4096;
inline constexpr std::size_t kMaxSaveNoteBytes = kMaxNotedTemporaries * (kMaxNotedPathBytes + 1);

// The paths a note holds: absolute ones of at most kMaxNotedPathBytes, each
// ended by its zero byte, the first kMaxNotedTemporaries of them; anything
// else in the note is passed over.
std::vector<std::string> ParseSaveNote(std::string_view bytes);
std::string SaveNoteBytes(const std::vector<std::string>& paths);

// Lives while a save writes: each temporary file made meanwhile is noted
// before it is made. A note that cannot be written costs only the clean-up.
class SaveLeftoverNote {
public:
    SaveLeftoverNote();
    ~SaveLeftoverNote();
    SaveLeftoverNote(const SaveLeftoverNote&) = delete;
    SaveLeftoverNote& operator=(const SaveLeftoverNote&) = delete;

private:
    std::unique_ptr<platform::AnnounceTemporaries> announce_;
};

// From the start on every write's temporary file is noted, as a save's is;
// the stop is for a program state made afresh (the tests' reset).
void NoteEveryWrite();
void StopNotingEveryWrite();

// At start-up: removes the noted files that a killed save left (ours, one
// name, no link on the way, held by no live writer: platform/atomicfile.h),
// keeps in the note those a running copy still writes, and returns how many
// went, together with the leftovers of the note's own writes. No note or an
// unreadable one: nothing else.
int ClearKilledSaveLeftovers();

}  // namespace session
