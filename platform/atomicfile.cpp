#include "platform/atomicfile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Taken when the program starts: a temporary file last written before that
// belongs to a write that was killed, since a live write keeps touching its
// file.
const std::time_t kProcessStart = std::time(nullptr);

// Symbolic links are followed, so that the file the user linked is the one
// replaced, in its own folder; a dangling link names the file to create.
std::string RealTarget(const std::string& path) {
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size()) return p;
        link.resize(static_cast<std::size_t>(n));
        p = link.front() == '/' ? link : folderOf(p) + "/" + link;
    }
    throw Error(ErrPathFileAccess, "Cannot write " + path + ": " + std::strerror(ELOOP));
}
}  // namespace

bool IsOurTemporary(const std::string& name) {
    const auto at = name.rfind(kTempMarker);
    return name.size() > 1 && name[0] == '.' && at != std::string::npos &&
           name.size() - at == std::char_traits<char>::length(kTempMarker) + 6;
}

int RemoveStaleTemporaries(const std::string& folder) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (!IsOurTemporary(name)) continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (st.st_mtime >= kProcessStart || st.st_uid != ::geteuid()) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
}

AtomicFile::AtomicFile(std::string targetPath, AtomicWriteOptions options)
    : target_(options.replaceLink ? targetPath : RealTarget(targetPath)) {
    // The rename below would replace a file the user made read-only without
    // a word: refuse it as a plain write would, and also where a plain write
    // would pass only by privilege (no write bit at all). A link that is to
    // be replaced is no file of the user's: its target is never looked at.
    struct stat now {};
    const bool exists = options.replaceLink ? ::lstat(target_.c_str(), &now) == 0 && !S_ISLNK(now.st_mode)
                                            : ::stat(target_.c_str(), &now) == 0;
    if (exists) {
        const bool noWriteBit = (now.st_mode & 0222) == 0;
        if (noWriteBit || ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
            throw Error(ErrPathFileAccess,
                        "Cannot write " + targetPath + ": " + std::strerror(noWriteBit ? EACCES : errno));
    }
    const std::string folder = folderOf(target_);
    RemoveStaleTemporaries(folder);
    temp_ = folder + "/." + nameOf(target_) + kTempMarker + "XXXXXX";
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0) {
        const int err = errno;
        temp_.clear();
        throw Error(err == ENOENT ? ErrPathFileAccess : errorNumberFor(err),
                    "Cannot write " + targetPath + ": " + std::strerror(err));
    }
    // mkstemp makes the file private; give it the mode asked for, the one
    // the target has, or the one a plain create would give. It is set here,
    // on the file no one else knows yet, so the target never stands with a
    // mode it should not have.
    mode_t mode;
    if (options.mode >= 0) {
        mode = static_cast<mode_t>(options.mode) & 07777;
    } else if (exists) {
        mode = now.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd_, mode);
}

AtomicFile::~AtomicFile() { abandon(); }

void AtomicFile::abandon() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!done_ && !temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

void AtomicFile::fail(int err, const char* step) {
    abandon();
    throw Error(errorNumberFor(err), std::string("Cannot write ") + target_ + " (" + step + "): " + std::strerror(err));
}

void AtomicFile::write(const char* data, std::size_t size) {
    if (fd_ < 0) throw Error(ErrPathFileAccess, "Cannot write " + target_ + ": the file is closed");
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno, "write");
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void AtomicFile::commit() {
    if (fd_ < 0) throw Error(ErrPathFileAccess, "Cannot write " + target_ + ": the file is closed");
    if (::fsync(fd_) != 0) fail(errno, "flush");
    if (::close(fd_) != 0) {
        fd_ = -1;
        fail(errno, "close");
    }
    fd_ = -1;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) fail(errno, "rename");
    done_ = true;
    // The rename itself is made durable by flushing the folder.
    const int dfd = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY);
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
