#include "platform/atomicfile.h"

#include <cerrno>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/errors.h"

namespace platform {

namespace {
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}
std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
int errorNumberFor(int err) { return err == ENOSPC || err == EDQUOT ? ErrDiskFull : ErrPathFileAccess; }
Error CannotWrite(int number, const std::string& path, int err) {
    return Error(number, Reason::Of(ReasonCode::CannotWrite, path).System(std::strerror(err)));
}
Error FileClosed(const std::string& path) {
    return Error(ErrPathFileAccess, Reason::Of(ReasonCode::FileClosed, path));
}

[[noreturn]] void RefuseSharedLink(const std::string& path, const std::string& link) {
    throw Error(ErrPathFileAccess, Reason::Of(ReasonCode::SharedLink, path).Found(link));
}

// A write refuses a folder its walk could not reach, naming the path asked.
void CheckReached(const Folder& folder, const std::string& path) {
    if (!folder.refusedLink().empty()) RefuseSharedLink(path, folder.refusedLink());
    if (!folder.ok()) {
        const int err = folder.error();
        throw CannotWrite(err == ENOENT || err == ENOTDIR ? ErrPathFileAccess : errorNumberFor(err), path, err);
    }
}

constexpr int kMaxLinksToTheTarget = 40;
}  // namespace

std::string TemporaryNamePrefix(std::string_view targetName) {
    std::size_t cut = std::min(targetName.size(), kTempNameCut);
    // A name cut inside a character would show as garbage in a file list.
    if (cut < targetName.size())
        while (cut > 0 && (static_cast<unsigned char>(targetName[cut]) & 0xC0) == 0x80) --cut;
    return "." + std::string(targetName.substr(0, cut)) + kTempMarker;
}

bool IsOurTemporary(const std::string& name) {
    const auto at = name.rfind(kTempMarker);
    return name.size() > 1 && name[0] == '.' && at != std::string::npos &&
           name.size() - at == std::char_traits<char>::length(kTempMarker) + kTempRandomLength;
}

namespace {

// Removes `name` in the folder `dir` when it is a leftover: a regular file of
// ours with one name and its owner's write bit, which nobody holds locked.
// The lock is kept while the name goes, so a writer that has just made the
// file waits and then finds it gone (it makes another).
bool RemoveLeftoverIn(int dir, const std::string& name) {
    if (!IsOurTemporary(name)) return false;
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    bool removed = false;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1 &&
        (st.st_mode & S_IWUSR) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat now {};
        if (::fstatat(dir, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
            now.st_ino == st.st_ino)
            removed = ::unlinkat(dir, name.c_str(), 0) == 0;
    }
    ::close(fd);
    return removed;
}

// The folder at an absolute path, opened one name at a time without
// following a link anywhere on the way; -1 when that cannot be done. The
// descriptors only search (O_PATH), so a folder that may be searched but
// not read (a 0711 home) is passed through.
int OpenFolderWithoutLinks(const std::string& folder) {
    if (folder.empty() || folder.front() != '/') return -1;
    int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::size_t at = 1;
    while (fd >= 0 && at < folder.size()) {
        auto slash = folder.find('/', at);
        if (slash == std::string::npos) slash = folder.size();
        const std::string part = folder.substr(at, slash - at);
        at = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            ::close(fd);
            return -1;
        }
        const int next = ::openat(fd, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    return fd;
}

// The announcer in effect on this thread, the one of the whole process
// beneath it, and whether an announcement is being told just now.
thread_local AnnounceTemporaries* announcer = nullptr;
std::function<void(const std::string&)> everyWriteAnnouncer;
std::function<void()> everyWriteMade;
thread_local bool announcing = false;

// The random characters of the temporary file's name, from the kernel's
// random source.
std::string RandomSuffix() {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kTempRandomLength] {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        static std::uint64_t counter = static_cast<std::uint64_t>(::getpid()) << 20;
        std::uint64_t v = ++counter ^ static_cast<std::uint64_t>(::time(nullptr));
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(v);
            v >>= 8;
        }
    }
    std::string suffix;
    for (unsigned char b : bytes) suffix += kLetters[b % (sizeof kLetters - 1)];
    return suffix;
}

}  // namespace

bool RemoveLeftoverTemporary(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return false;
    const int dir = OpenFolderWithoutLinks(slash == 0 ? "/" : path.substr(0, slash));
    if (dir < 0) return false;
    const bool removed = RemoveLeftoverIn(dir, path.substr(slash + 1));
    ::close(dir);
    return removed;
}

int RemoveLeftoversOfTarget(const std::string& targetPath) {
    const auto slash = targetPath.find_last_of('/');
    if (slash == std::string::npos) return 0;
    const int dir = OpenFolderWithoutLinks(slash == 0 ? "/" : targetPath.substr(0, slash));
    if (dir < 0) return 0;
    const std::string prefix = TemporaryNamePrefix(std::string_view(targetPath).substr(slash + 1));
    int removed = 0;
    const int readable = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (DIR* d = readable >= 0 ? ::fdopendir(readable) : nullptr) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() == prefix.size() + kTempRandomLength && name.compare(0, prefix.size(), prefix) == 0 &&
                RemoveLeftoverIn(dir, name))
                ++removed;
        }
        ::closedir(d);
    }
    ::close(dir);
    return removed;
}

AnnounceTemporaries::AnnounceTemporaries(std::function<void(const std::string&)> announce,
                                         std::function<void()> made)
    : announce_(std::move(announce)), made_(std::move(made)), outer_(announcer) {
    announcer = this;
}

AnnounceTemporaries::~AnnounceTemporaries() { announcer = outer_; }

void AnnounceEveryTemporary(std::function<void(const std::string&)> announce, std::function<void()> made) {
    everyWriteAnnouncer = std::move(announce);
    everyWriteMade = std::move(made);
}

// Tells whoever hears of this thread's writes of a temporary file before
// it exists, and that it was made; what these write themselves is told to
// no one.
void AtomicFile::announce(const std::string& tempPath) {
    const std::function<void(const std::string&)>& told = announcer ? announcer->announce_ : everyWriteAnnouncer;
    if (!told || announcing) return;
    announcing = true;
    try {
        told(tempPath);
    } catch (...) {
    }
    announcing = false;
}

void AtomicFile::announced() {
    const std::function<void()>& made = announcer ? announcer->made_ : everyWriteMade;
    if (!made || announcing) return;
    announcing = true;
    try {
        made();
    } catch (...) {
    }
    announcing = false;
}

AtomicFile::AtomicFile(std::string targetPath, AtomicWriteOptions options)
    : folder_(folderOf(targetPath)), target_(targetPath) {
    begin(targetPath, nameOf(targetPath), options);
}

AtomicFile::AtomicFile(const Folder& folder, const std::string& name, AtomicWriteOptions options)
    : folder_(folder), target_(folder.Shown(name)) {
    begin(target_, name, options);
}

// Everything from here on is done relative to folder_, the folder the walk
// reached: a name on the way exchanged meanwhile for a link moves nothing.
void AtomicFile::begin(std::string givenPath, std::string name, const AtomicWriteOptions& options) {
    CheckReached(folder_, givenPath);
    // A link at the name itself gives way (replaceLink), or is followed here,
    // once, into the folder it names; the rules of the walk apply to it.
    for (int hops = 0; !options.replaceLink; ++hops) {
        struct stat st {};
        if (::fstatat(folder_.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) break;
        struct stat here {};
        if (::fstat(folder_.fd(), &here) == 0 && IsAnotherUsersSharedLink(here, st))
            RefuseSharedLink(givenPath, target_);
        if (hops >= kMaxLinksToTheTarget) throw CannotWrite(ErrPathFileAccess, givenPath, ELOOP);
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlinkat(folder_.fd(), name.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) break;
        link.resize(static_cast<std::size_t>(n));
        target_ = link.front() == '/' ? link : folderOf(target_) + "/" + link;
        if (const auto slash = link.find_last_of('/'); slash != std::string::npos)
            folder_ = Folder(folder_, slash == 0 ? "/" : link.substr(0, slash));
        name = nameOf(link);
        CheckReached(folder_, givenPath);
    }
    name_ = name;
    // A file under such a name looks to every clean-up like a killed
    // write's leftover, and a note naming it would have it removed.
    // A link of another name that leads to such a file is named with it, so
    // that the user sees which name to change.
    if (IsOurTemporary(nameOf(givenPath)))
        throw Error(ErrPathFileAccess, Reason::Of(ReasonCode::TemporaryName, givenPath));
    if (IsOurTemporary(name_))
        throw Error(ErrPathFileAccess, Reason::Of(ReasonCode::TemporaryNameOfLink, givenPath).Found(target_));
    // A link that ends in a folder's name ("x/", "..") names no file.
    if (name_.empty() || name_ == "." || name_ == "..")
        throw Error(ErrPathFileAccess, Reason::Of(ReasonCode::NotAFileToWrite, givenPath));
    // The rename below would replace a file the user made read-only without
    // a word: refuse it as a plain write would, and also where a plain write
    // would pass only by privilege (no write bit at all). A link that is to
    // be replaced is no file of the user's: its target is never looked at.
    struct stat now {};
    const bool exists = ::fstatat(folder_.fd(), name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
                        !(options.replaceLink && S_ISLNK(now.st_mode));
    // Only a file is replaced: a pipe, a device or a folder in its place, or
    // named by a link there, stays what it is.
    if (exists && !S_ISREG(now.st_mode))
        throw Error(ErrPathFileAccess, Reason::Of(ReasonCode::NotAFileToWrite, givenPath));
    if (exists) {
        const bool noWriteBit = (now.st_mode & 0222) == 0;
        if (noWriteBit || ::faccessat(folder_.fd(), name_.c_str(), W_OK, AT_EACCESS) != 0)
            throw CannotWrite(ErrPathFileAccess, givenPath, noWriteBit ? EACCES : errno);
    }
    // Whoever is told of the file hears of it before it exists, so that a
    // kill at any moment leaves nothing unknown. The folder is told as the
    // walk found it, links resolved, so that the file can be found again
    // without them.
    const bool told = options.announce && !announcing && (announcer || everyWriteAnnouncer);
    const std::string& toldFolder = folder_.resolved();
    const std::string base = TemporaryNamePrefix(name_);
    for (int attempt = 0; fd_ < 0; ++attempt) {
        tempName_ = base + RandomSuffix();
        temp_ = (toldFolder == "/" ? "" : toldFolder) + "/" + tempName_;
        if (told) announce(temp_);
        fd_ = ::openat(folder_.fd(), tempName_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            const int err = errno;
            if (told) announced();
            if (err == EEXIST && attempt < 100) continue;
            temp_.clear();
            tempName_.clear();
            throw CannotWrite(err == ENOENT ? ErrPathFileAccess : errorNumberFor(err), givenPath, err);
        }
        // The lock marks the file as a live write's. A clean-up that took the
        // file just before holds it only while removing it: then the file is
        // gone and another is made. A file system without locks makes none,
        // and its clean-ups take nothing either.
        int locked;
        while ((locked = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked == 0) {
            struct stat st {};
            if (::fstat(fd_, &st) == 0 && st.st_nlink == 0) {
                ::close(fd_);
                fd_ = -1;
            }
        }
        // Told only once the file is held: until then it is no live write's
        // to a clean-up.
        if (told) announced();
    }
    // mkstemp makes the file private; give it the mode asked for, the one
    // the target has, or the one a plain create would give. It is set here,
    // on the file no one else knows yet, so the target never stands with a
    // mode it should not have.
    mode_t mode;
    if (options.mode >= 0) {
        mode = static_cast<mode_t>(options.mode) & 0777;
    } else if (exists) {
        // Only the permission bits carry over: a set-user-ID, set-group-ID or
        // sticky bit on the old file would make the writer's new file (root's,
        // say) run as the writer. Another user's file may have let the group
        // and the world write it; the writer's own file does not.
        mode = now.st_mode & 0777;
        if (now.st_uid != ::geteuid()) mode &= ~static_cast<mode_t>(S_IWGRP | S_IWOTH);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd_, mode);
}

AtomicFile::~AtomicFile() { abandon(); }

void AtomicFile::abandon() noexcept {
    // The name goes while the file is still held, so no clean-up meets it.
    if (!done_ && !tempName_.empty()) {
        ::unlinkat(folder_.fd(), tempName_.c_str(), 0);
        tempName_.clear();
        temp_.clear();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void AtomicFile::fail(int err, WriteStep step) {
    abandon();
    throw Error(errorNumberFor(err),
                Reason::Of(ReasonCode::CannotWriteStep, target_).System(std::strerror(err)).Step(step));
}

void AtomicFile::write(const char* data, std::size_t size) {
    if (fd_ < 0) throw FileClosed(target_);
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno, WriteStep::Write);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void AtomicFile::commit() {
    if (fd_ < 0) throw FileClosed(target_);
    if (::fsync(fd_) != 0) fail(errno, WriteStep::Flush);
    // The close reports what a network file system could not write; a
    // second descriptor keeps the file locked until it has been renamed.
    const int held = ::dup(fd_);
    if (::close(fd_) != 0) {
        const int err = errno;
        fd_ = held;
        fail(err, WriteStep::Close);
    }
    fd_ = held;
    if (::renameat(folder_.fd(), tempName_.c_str(), folder_.fd(), name_.c_str()) != 0) fail(errno, WriteStep::Rename);
    done_ = true;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // The rename itself is made durable by flushing the folder.
    const int dfd = ::openat(folder_.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

void WriteFileAtomically(const std::string& path, std::string_view content, AtomicWriteOptions options) {
    AtomicFile f(path, options);
    f.write(content);
    f.commit();
}

}  // namespace platform
