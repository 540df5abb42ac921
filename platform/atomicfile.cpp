#include "platform/atomicfile.h"

#include <cerrno>
#include <cstring>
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
}  // namespace

AtomicFile::AtomicFile(std::string targetPath) : target_(std::move(targetPath)) {
    temp_ = folderOf(target_) + "/." + nameOf(target_) + ".XXXXXX";
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0) {
        const int err = errno;
        temp_.clear();
        throw Error(err == ENOENT ? ErrPathFileAccess : errorNumberFor(err),
                    "Cannot write " + target_ + ": " + std::strerror(err));
    }
    // mkstemp makes the file private; give it the mode the target has, or the
    // one a plain create would give.
    struct stat st {};
    mode_t mode;
    if (::stat(target_.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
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

void WriteFileAtomically(const std::string& path, std::string_view content) {
    AtomicFile f(path);
    f.write(content);
    f.commit();
}

}  // namespace platform
