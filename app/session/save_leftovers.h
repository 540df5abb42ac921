#pragma once
// What a killed session save leaves behind: its hidden temporary file
// (platform/atomicfile.h) in the folder saved into, which only the next write
// there would clear. While a save writes, the path of each temporary file it
// makes is noted in config/ before the file exists, so that the next start
// removes exactly those files, and only when they are still a leftover.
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
std::string SaveNoteFile();
inline constexpr std::size_t kMaxSaveNoteBytes = 64 * 1024;
inline constexpr std::size_t kMaxNotedTemporaries = 16;
inline constexpr std::size_t kMaxNotedPathBytes = 4096;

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

// At start-up: removes the noted files that a killed save left (ours, one
// name, no link on the way, held by no live writer: platform/atomicfile.h),
// keeps in the note those a running copy still writes, and returns how many
// went. No note or an unreadable one: nothing.
int ClearKilledSaveLeftovers();

}  // namespace session
