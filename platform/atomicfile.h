#pragma once
// Every file the program writes goes through here: the new content is written
// to a temporary file in the target's folder and renamed over the target only
// once it is complete and flushed, so a failed write never destroys the file
// it was meant to replace.
#include <functional>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/filesys.h"

namespace platform {

// The temporary file of target "name" is TemporaryNamePrefix("name") + six
// random characters: ".", the name cut to at most kTempNameCut bytes,
// kTempMarker. Its length is bounded whatever the target's, so every name
// the file system takes can be written.
inline constexpr const char* kTempMarker = ".cvq-partial-";
inline constexpr std::size_t kTempNameCut = 64;
inline constexpr std::size_t kTempRandomLength = 6;
std::string TemporaryNamePrefix(std::string_view targetName);

// Whether a file name is that of one of our temporary files. No write
// takes such a name for its target: the start's clean-up could not tell
// the file from a leftover.
bool IsOurTemporary(const std::string& name);
// A write holds a lock on its temporary file from its creation until the
// file has taken the target's place; a file of the pattern that nobody
// holds is what a killed write left. No folder is searched for such files:
// a write is told of before its temporary file exists (AnnounceTemporaries),
// and only what was told of is removed, by these, and only when it still is
// a leftover: a regular file of ours with one name, its owner's write bit
// set (as every temporary file has), never through a link, and only while
// no writer, of this or another running copy, holds it.
//
// Removes the file at the absolute path when it is such a leftover, reached
// without following any link on the way; true when removed.
bool RemoveLeftoverTemporary(const std::string& path);
// Removes the leftovers of the writes of the one target at the absolute
// path (its own temporary files, by their names, which a target whose name
// shares its first kTempNameCut bytes shares; nothing else in its folder)
// and returns how many: for a file whose writes nothing can note, the note
// of the others itself.
int RemoveLeftoversOfTarget(const std::string& targetPath);

// While one lives, every temporary file this thread's writes make is first
// told to `announce` by its full path (its folder with links resolved), so
// that a kill leaves only files someone knows of; `made` follows once the
// file exists or its making failed, so that whoever keeps the paths can hold
// others off in between (a path told of and not yet made looks like one
// whose file is gone). Writes made while an announcement is being told (the
// note's own) are told to no one.
class AnnounceTemporaries {
public:
    explicit AnnounceTemporaries(std::function<void(const std::string& tempPath)> announce,
                                 std::function<void()> made = {});
    ~AnnounceTemporaries();
    AnnounceTemporaries(const AnnounceTemporaries&) = delete;
    AnnounceTemporaries& operator=(const AnnounceTemporaries&) = delete;

private:
    std::function<void(const std::string&)> announce_;
    std::function<void()> made_;
    AnnounceTemporaries* outer_;
    friend class AtomicFile;
};

// The announcement for every write of the process that no AnnounceTemporaries
// of its thread hears of (an empty function: none), for the program's whole
// run rather than one save.
void AnnounceEveryTemporary(std::function<void(const std::string& tempPath)> announce,
                            std::function<void()> made = {});

// How a write treats the target's path and what the new file looks like.
struct AtomicWriteOptions {
    // A symbolic link at the path is itself replaced by the new file, and
    // the file it names stays as it was (for a file the program alone names,
    // where a link is no user's choice).
    bool replaceLink = false;
    // The new file's permission bits (0777 at most), set before it takes
    // the target's place; -1: the target's permission bits, without group
    // and world write when the target is another user's, or those a plain
    // create would give. No set-ID or sticky bit ever carries over.
    int mode = -1;
    // False for the one file that keeps the announced paths: it cannot be
    // told of to itself (RemoveLeftoversOfTarget clears its leftovers).
    bool announce = true;
};

class AtomicFile {
public:
    // The folder on the way is resolved once (Folder): the temporary file is
    // made, the target looked at and replaced, and the folder flushed all in
    // the folder that walk reached, whatever its names become meanwhile.
    // A symbolic link at the name is followed unless options.replaceLink:
    // the file it names is replaced, in its own folder, the link read once
    // here and never again by name. As the kernel's protected_symlinks rule
    // has it, a link in a sticky folder that every user may write is
    // followed only when it is the writer's own or the folder owner's: the
    // program never opens through the link, so the kernel's guard would not
    // see it. The rule holds for a link at any folder on the way to the
    // target as for one at its name, replaceLink or not. A hard link is no
    // link here: the name is given the new file, and the file's other names
    // keep its old bytes. Throws Error(ErrPathFileAccess) when the target
    // exists but may not be written, is another user's link so placed, has
    // the name of a temporary file (IsOurTemporary), or the temporary file
    // cannot be made (missing folder, no permission); nothing is touched
    // then.
    explicit AtomicFile(std::string targetPath, AtomicWriteOptions options = {});
    // The file `name` in a folder already resolved: several writes and
    // listings of one save then all happen in the one folder.
    AtomicFile(const Folder& folder, const std::string& name, AtomicWriteOptions options = {});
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
    // The temporary file, in its folder's path with links resolved.
    const std::string& tempPath() const { return temp_; }

private:
    static void announce(const std::string& tempPath);
    static void announced();
    void begin(std::string givenPath, std::string name, const AtomicWriteOptions& options);
    [[noreturn]] void fail(int err, WriteStep step);
    Folder folder_;
    std::string name_;
    std::string target_;
    std::string tempName_;
    std::string temp_;
    // Open on the temporary file and locked from its creation until the
    // rename: the sign that its writer lives.
    int fd_ = -1;
    bool done_ = false;
};

void WriteFileAtomically(const std::string& path, std::string_view content, AtomicWriteOptions options = {});

}  // namespace platform
