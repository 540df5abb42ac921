#pragma once
// Every file the program writes goes through here: the new content is written
// to a temporary file in the target's folder and renamed over the target only
// once it is complete and flushed, so a failed write never destroys the file
// it was meant to replace.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The temporary file of target "name" is ".name" + kTempMarker + six
// random characters, so that the program knows its own leftovers.
inline constexpr const char* kTempMarker = ".cvq-partial-";

// Whether a file name is that of one of our temporary files.
bool IsOurTemporary(const std::string& name);
// A write holds a lock on its temporary file from its creation until the
// file has taken the target's place; a file of the pattern that nobody
// holds is what a killed write left. These remove such leftovers only:
// regular files of ours with one name, their owner's write bit set (as every
// temporary file has), never through a link, and only while no writer, of
// this or another running copy, holds them.
//
// Removes the leftovers in `folder` and returns how many.
int RemoveStaleTemporaries(const std::string& folder);
// Removes the file at the absolute path when it is such a leftover, reached
// without following any link on the way; true when removed.
bool RemoveLeftoverTemporary(const std::string& path);

// While one lives, every temporary file this thread's writes make is first
// told to `announce` by its full path (its folder with links resolved), so
// that a kill leaves only files someone knows of. The announcer's own writes
// are not told to it.
class AnnounceTemporaries {
public:
    explicit AnnounceTemporaries(std::function<void(const std::string& tempPath)> announce);
    ~AnnounceTemporaries();
    AnnounceTemporaries(const AnnounceTemporaries&) = delete;
    AnnounceTemporaries& operator=(const AnnounceTemporaries&) = delete;

private:
    std::function<void(const std::string&)> announce_;
    AnnounceTemporaries* outer_;
    friend class AtomicFile;
};

// How a write treats the target's path and what the new file looks like.
struct AtomicWriteOptions {
    // A symbolic link at the path is itself replaced by the new file, and
    // the file it names stays as it was (for a file the program alone names,
    // where a link is no user's choice).
    bool replaceLink = false;
    // The new file's permission bits, set before it takes the target's
    // place; -1: the target's, or those a plain create would give.
    int mode = -1;
};

class AtomicFile {
public:
    // A symbolic link is followed unless options.replaceLink: the file it
    // names is replaced, in its own folder. Throws Error(ErrPathFileAccess)
    // when the target exists but may not be written, or the temporary file
    // cannot be made (missing folder, no permission); nothing is touched
    // then. Leftovers of killed writes in the folder are removed first.
    explicit AtomicFile(std::string targetPath, AtomicWriteOptions options = {});
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Throws Error(ErrDiskFull) or Error(ErrPathFileAccess); the temporary file
    // is removed at once, the target stays untouched.
    void write(const char* data, std::size_t size);
    void write(std::string_view s) { write(s.data(), s.size()); }
    // Flushes to disk and renames over the target.
    void commit();
    // Drops the temporary file; the target stays as it was.
    void abandon() noexcept;

    // The file that is replaced: the target with its links followed.
    const std::string& targetPath() const { return target_; }
    const std::string& tempPath() const { return temp_; }

private:
    [[noreturn]] void fail(int err, const char* step);
    std::string target_;
    std::string temp_;
    // Open on the temporary file and locked from its creation until the
    // rename: the sign that its writer lives.
    int fd_ = -1;
    bool done_ = false;
};

void WriteFileAtomically(const std::string& path, std::string_view content, AtomicWriteOptions options = {});

}  // namespace platform
