#include "app/session/save_leftovers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/filesys.h"
#include "platform/paths.h"

namespace session {

namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> ReadNote() {
    try {
        return ParseSaveNote(platform::ReadBoundedFile(SaveNoteFile(), kMaxSaveNoteBytes));
    } catch (const platform::Error&) {
        return {};
    }
}

void WriteNote(const std::vector<std::string>& paths) {
    try {
        platform::WriteFileAtomically(SaveNoteFile(), SaveNoteBytes(paths));
    } catch (const platform::Error&) {
    }
}

// A new temporary file joins what the note holds, its own and another
// running copy's alike; paths whose files are gone (renamed into place or
// removed) leave it, and the oldest go beyond the bound.
void Note(const std::string& path) {
    std::vector<std::string> paths;
    for (std::string& p : ReadNote())
        if (p != path && Exists(p)) paths.push_back(std::move(p));
    paths.push_back(path);
    if (paths.size() > kMaxNotedTemporaries)
        paths.erase(paths.begin(), paths.end() - static_cast<std::ptrdiff_t>(kMaxNotedTemporaries));
    WriteNote(paths);
}

}  // namespace

std::string SaveNoteFile() { return platform::JoinPath(platform::ConfigFolder(), "pendingSaves.lst"); }

std::vector<std::string> ParseSaveNote(std::string_view bytes) {
    std::vector<std::string> paths;
    while (paths.size() < kMaxNotedTemporaries) {
        const auto end = bytes.find('\0');
        // A path without its end is no path: the note was not written whole.
        if (end == std::string_view::npos) break;
        const std::string_view path = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
        if (!path.empty() && path.front() == '/' && path.size() <= kMaxNotedPathBytes) paths.emplace_back(path);
    }
    return paths;
}

std::string SaveNoteBytes(const std::vector<std::string>& paths) {
    std::string bytes;
    for (const std::string& p : paths) {
        bytes += p;
        bytes += '\0';
    }
    return bytes;
}

SaveLeftoverNote::SaveLeftoverNote()
    : announce_(std::make_unique<platform::AnnounceTemporaries>([](const std::string& path) { Note(path); })) {}

SaveLeftoverNote::~SaveLeftoverNote() = default;

int ClearKilledSaveLeftovers() {
    const std::vector<std::string> noted = ReadNote();
    if (noted.empty()) return 0;
    int removed = 0;
    std::vector<std::string> live;
    for (const std::string& path : noted) {
        if (platform::RemoveLeftoverTemporary(path))
            ++removed;
        else if (Exists(path))
            live.push_back(path);  // a running copy's, or no file of ours: either way it stays
    }
    if (live.size() != noted.size()) {
        if (live.empty())
            ::unlink(SaveNoteFile().c_str());
        else
            WriteNote(live);
    }
    return removed;
}

}  // namespace session
