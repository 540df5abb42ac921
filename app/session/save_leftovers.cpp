#include "app/session/save_leftovers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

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

// Whether a noted path can be a write of ours: a temporary file's name, and
// the user's own regular file there. Anything else (a note written by hand,
// or by another program) is dropped as it is read, so that only the
// program's own writes can fill the note.
bool MayBeOurWrite(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos || !platform::IsOurTemporary(path.substr(slash + 1))) return false;
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// The noted paths that may still be writes of ours; `dropped` tells
// whether the note held others.
std::vector<std::string> ReadNote(const platform::Folder& config, bool* dropped = nullptr) {
    std::vector<std::string> paths;
    try {
        paths = ParseSaveNote(platform::ReadBoundedFile(config, kSaveNoteName, kMaxSaveNoteBytes));
    } catch (const platform::Error&) {
        return {};
    }
    const std::size_t noted = paths.size();
    std::erase_if(paths, [](const std::string& p) { return !MayBeOurWrite(p); });
    if (dropped) *dropped = paths.size() != noted;
    return paths;
}

// The note and its lock are the program's own names: a link found there is
// no user's choice and is replaced, never written through. Their own
// temporary files cannot be noted in the note; the start clears those by
// their names. Both are private: the note's paths name the user's saves
// (and a session's name often its client).
bool WritePrivate(const platform::Folder& config, const char* name, std::string_view bytes) {
    platform::AtomicWriteOptions options;
    options.replaceLink = true;
    options.announce = false;
    options.mode = 0600;
    try {
        platform::AtomicFile file(config, name, options);
        file.write(bytes);
        file.commit();
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

void WriteNote(const platform::Folder& config, const std::vector<std::string>& paths) {
    WritePrivate(config, kSaveNoteName, SaveNoteBytes(paths));
}

// The longest a save or a start waits for the note's lock: a copy that
// holds it longer (hung, or stopped) costs the others their guard, not
// their work.
constexpr auto kLockWait = std::chrono::seconds(2);
constexpr auto kLockRetry = std::chrono::milliseconds(10);

// The lock file as the program makes it: the user's own regular file of
// one name, private.
bool IsOwnPrivateFile(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1 &&
           (st.st_mode & 07777) == 0600;
}

// A lock file of another form is replaced by a new one moved into its
// place: re-moding it would leave whoever opened it before holding a lock
// on it. A folder or a pipe there stays, and the note goes unguarded.
bool MakeLockAnew(const platform::Folder& config) { return WritePrivate(config, kSaveNoteLockName, {}); }

// Held over each read, change and write of the note, so that two running
// copies noting at one moment do not each write back what they read and
// lose the other's path. The lock is a file of its own that only the config
// folder's owner can open, so that no other account can take it and hold
// every save and every start: a folder, or a file others may read, can be
// locked by anyone who can open it. It is waited for kLockWait at most.
// Another account running the same program folder (which cannot write the
// note anyway), a lock file that cannot be made or taken in time, leave the
// note unguarded: it costs at most a clean-up.
class NoteLock {
public:
    explicit NoteLock(const platform::Folder& config) {
        if (!config.ok()) return;
        struct stat folder {};
        if (::fstat(config.fd(), &folder) != 0 || folder.st_uid != ::geteuid()) return;
        for (int attempt = 0; attempt < 2 && fd_ < 0; ++attempt) {
            const int fd = ::openat(config.fd(), kSaveNoteLockName,
                                    O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
            if (fd >= 0 && IsOwnPrivateFile(fd)) {
                fd_ = fd;
                break;
            }
            if (fd >= 0) ::close(fd);
            if (attempt > 0 || !MakeLockAnew(config)) return;
        }
        if (fd_ < 0) return;
        const auto deadline = std::chrono::steady_clock::now() + kLockWait;
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
            std::this_thread::sleep_for(kLockRetry);
        }
    }
    ~NoteLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    NoteLock(const NoteLock&) = delete;
    NoteLock& operator=(const NoteLock&) = delete;

private:
    int fd_ = -1;
};

// Taken by a note and kept until the noted file exists (or could not be
// made): a path in the note whose file is missing is then one that is done
// with, never one about to be made.
std::unique_ptr<NoteLock> heldForTheFile;

// A new temporary file joins what the note holds, its own and another
// running copy's alike; paths whose files are gone (renamed into place or
// removed) leave it. A full note makes room by clearing its oldest
// leftovers; a path is never dropped while its file is there.
void Note(const std::string& path) {
    // The config folder is resolved once for the lock, the read and the
    // write: a name on the way exchanged meanwhile moves none of them.
    const platform::Folder config(platform::ConfigFolder());
    if (!heldForTheFile) heldForTheFile = std::make_unique<NoteLock>(config);
    std::vector<std::string> paths;
    for (std::string& p : ReadNote(config))
        if (p != path && Exists(p)) paths.push_back(std::move(p));
    for (auto oldest = paths.begin(); paths.size() >= kMaxNotedTemporaries && oldest != paths.end();) {
        if (platform::RemoveLeftoverTemporary(*oldest) || !Exists(*oldest))
            oldest = paths.erase(oldest);
        else
            ++oldest;
    }
    if (paths.size() >= kMaxNotedTemporaries) return;
    paths.push_back(path);
    WriteNote(config, paths);
}

void Made() { heldForTheFile.reset(); }

}  // namespace

std::string SaveNoteFile() { return platform::JoinPath(platform::ConfigFolder(), kSaveNoteName); }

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
    : announce_(std::make_unique<platform::AnnounceTemporaries>([](const std::string& path) { Note(path); }, &Made)) {}

SaveLeftoverNote::~SaveLeftoverNote() = default;

void NoteEveryWrite() {
    platform::AnnounceEveryTemporary([](const std::string& path) { Note(path); }, &Made);
}

void StopNotingEveryWrite() { platform::AnnounceEveryTemporary({}); }

int ClearKilledSaveLeftovers() {
    const platform::Folder config(platform::ConfigFolder());
    const NoteLock lock(config);
    // The leftovers of the note's own writes are found by its name, in the
    // config folder with its links resolved, as the noted paths are.
    int removed = 0;
    if (config.ok())
        for (const char* name : {kSaveNoteName, kSaveNoteLockName})
            removed += platform::RemoveLeftoversOfTarget(platform::JoinPath(config.resolved(), name));
    bool dropped = false;
    const std::vector<std::string> noted = ReadNote(config, &dropped);
    if (noted.empty() && !dropped) return removed;
    std::vector<std::string> live;
    for (const std::string& path : noted) {
        if (platform::RemoveLeftoverTemporary(path))
            ++removed;
        else if (Exists(path))
            live.push_back(path);  // a running copy's, or no file of ours: either way it stays
    }
    if (live.size() != noted.size() || dropped) {
        if (live.empty())
            ::unlinkat(config.fd(), kSaveNoteName, 0);
        else
            WriteNote(config, live);
    }
    return removed;
}

}  // namespace session
