#pragma once
// File-system look-ups and the classic date serial (days since
// 30 December 1899, the time of day as the fraction).
#include <ctime>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace platform {

// A folder resolved once into a descriptor, so that whatever is done in it
// afterwards (a write, its rename, a listing) happens in that folder even
// when the names on the way to it are exchanged meanwhile: the kernel would
// resolve a path anew at every call. The walk goes one name at a time and
// follows each link on the way once, by itself; a link in a sticky folder
// that every user may write is followed only when it is the user's own or
// the folder owner's (the kernel's protected_symlinks rule, which it cannot
// apply to a link the program reads by itself). A folder that can be
// searched but not read (a 0711 home) is walked through all the same.
class Folder {
public:
    // The folder at `path` (absolute, or from the current folder), or below
    // `from` when `path` is relative. A walk that fails keeps why: ok() is
    // false and error() or refusedLink() says what stopped it.
    explicit Folder(const std::string& path);
    Folder(const Folder& from, const std::string& path);
    ~Folder();
    Folder(const Folder& other);
    Folder& operator=(Folder other) noexcept;

    bool ok() const { return fd_ >= 0; }
    // A descriptor of the folder (O_PATH: for the *at calls, not for reading).
    int fd() const { return fd_; }
    // The errno of a walk that failed; 0 when it was refused for a link.
    int error() const { return error_; }
    // The link refused on the way ("" when none was).
    const std::string& refusedLink() const { return refused_; }
    // The folder as given; Shown(name) joins a name to it byte for byte.
    const std::string& path() const { return path_; }
    std::string Shown(const std::string& name) const;
    // Its absolute path as the walk found it, every link resolved.
    const std::string& resolved() const { return resolved_; }

private:
    void walk(int start, std::string done, const std::string& path);
    int fd_ = -1;
    int error_ = 0;
    std::string path_;
    std::string resolved_;
    std::string refused_;
};

// Whether a link with the status `link`, standing in the folder of the
// status `folder`, is one the kernel's protected_symlinks rule would not let
// this user follow: another user's link in a sticky folder every user may
// write, unless it is the folder owner's.
bool IsAnotherUsersSharedLink(const struct stat& folder, const struct stat& link);

// Names (not paths) of the regular files in `folder` whose name matches the
// wildcard `pattern` ("*.zri"; "*" and "?"), sorted byte-wise. Each name is
// looked at in the folder itself: nothing is joined to its path, whose every
// byte (a "\" at its end too) belongs to it. A folder that cannot be listed
// throws Error(ErrPathFileAccess); one that does not exist
// Error(ErrFileNotFound).
std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern = "*");
std::vector<std::string> ListFiles(const Folder& folder, const std::string& pattern = "*");
// The whole of a small file the program reads but does not own (a desktop's
// settings, its own notes): only a regular file, opened without waiting (a
// named pipe would block the open, a device the reads), and no more than
// `limit` bytes, so a file of any size costs at most that. Throws
// Error(ErrFileNotFound) for a missing file, Error(ErrPathFileAccess) for one
// that cannot be opened or is no regular file, and Error(ErrOverflow) for one
// longer than `limit`; the message names the file and the reason.
std::string ReadBoundedFile(const std::string& path, std::size_t limit);
// The same for the file `name` in a folder already resolved, opened there
// without following a link at the name.
std::string ReadBoundedFile(const Folder& folder, const std::string& name, std::size_t limit);
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// Creation date-time of a file as a date serial in local time: the birth time
// where the file system keeps one, the modification time otherwise. Throws
// Error(ErrFileNotFound).
double FileCreationSerial(const std::string& path);

// Wildcard match of the classic file patterns, case-sensitive.
bool MatchesPattern(const std::string& name, const std::string& pattern);

// Whole-day serial of a calendar date and the fraction of a time of day.
double DateSerial(int year, int month, int day);
double TimeSerial(int hour, int minute, int second);
// Local broken-down time to a serial and back.
double SerialFromTm(const std::tm& t);
std::tm TmFromSerial(double serial);
double SerialFromTimeT(std::time_t t);
double NowSerial();

}  // namespace platform
