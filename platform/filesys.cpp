/*
 * Resolves folders one name at a time into descriptors, and lists, reads and dates files through
 * those descriptors or through plain paths. A Folder's constructors run walk, which leaves either
 * a descriptor with its resolved path, or the errno or refused link that stopped it; ListFiles and
 * ReadBoundedFile check that state first and then open relative to the descriptor. Failures become
 * Error values with a ReasonCode and the name as the caller gave it. The date functions convert
 * between the serial, local broken-down time and day counts.
 */
#include "platform/filesys.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/errors.h"

namespace platform {

// With flags 0, a wildcard also matches a leading dot and a "/"; ListOpen drops dot names before
// asking.
bool MatchesPattern(const std::string& name, const std::string& pattern) {
    // "*.*" matches every name, also one without a dot, as it always did.
    const std::string& p = pattern == "*.*" ? std::string("*") : pattern;
    return ::fnmatch(p.c_str(), name.c_str(), 0) == 0;
}

namespace {

// The names of `names` pushed so that the next to walk comes last.
void PushNames(std::vector<std::string>& rest, const std::string& names) {
    // Empty pieces from doubled, leading or trailing slashes are dropped: "/a//b/" gives a and b,
    // pushed as b then a so that a is popped first.
    std::vector<std::string> parts;
    for (std::size_t at = 0; at <= names.size();) {
        const auto slash = std::min(names.find('/', at), names.size());
        if (slash > at) parts.push_back(names.substr(at, slash - at));
        at = slash + 1;
    }
    rest.insert(rest.end(), parts.rbegin(), parts.rend());
}

int OpenRoot() { return ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC); }

// The 41st link followed in one walk fails with ELOOP.
constexpr int kMaxLinksOnTheWay = 40;

// The names of a folder listed from a descriptor that may be read.
std::vector<std::string> ListOpen(int fd, const std::string& shown, const std::string& pattern) {
    // On success fdopendir takes over the descriptor and closedir closes it; only on failure is it
    // closed here.
    DIR* d = ::fdopendir(fd);
    if (!d) {
        const int err = errno;
        ::close(fd);
        throw Error(ErrPathFileAccess, Reason::Of(ReasonCode::CannotList, shown).System(std::strerror(err)));
    }
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        // Hidden names include the temporary files of a write in progress.
        if (name.empty() || name[0] == '.') continue;
        if (!MatchesPattern(name, pattern)) continue;
        struct stat st {};
        // fstatat follows links, so a link to a regular file is listed, while one to a folder or
        // to nothing is not.
        if (::fstatat(::dirfd(d), name.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        names.push_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

Error CannotListFolder(const std::string& shown, int err) {
    return Error(err == ENOENT ? ErrFileNotFound : ErrPathFileAccess,
                 Reason::Of(ReasonCode::CannotList, shown).System(std::strerror(err)));
}

}  // namespace

bool IsAnotherUsersSharedLink(const struct stat& folder, const struct stat& link) {
    // Sticky and writable by every user; a link owned by the effective user or by the folder's
    // owner still passes.
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return shared && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid;
}

Folder::Folder(const std::string& path) : path_(path) {
    if (!path.empty() && path.front() == '/') {
        walk(OpenRoot(), {}, path);
        return;
    }
    std::string here;
    if (char* cwd = ::getcwd(nullptr, 0)) {
        here = cwd;
        std::free(cwd);
    }
    // A current folder that is gone has no path to walk from.
    if (here.empty() || here.front() != '/') {
        error_ = ENOENT;
        return;
    }
    // A root current folder becomes "" so that the first name gives "/a", not "//a".
    walk(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC), here == "/" ? std::string() : here, path);
}

Folder::Folder(const Folder& from, const std::string& path)
    : path_(path.empty() || path.front() == '/' ? path : from.Shown(path)) {
    if (!from.ok()) {
        error_ = from.error_;
        refused_ = from.refused_;
        return;
    }
    if (!path.empty() && path.front() == '/')
        walk(OpenRoot(), {}, path);
    else
        walk(::fcntl(from.fd_, F_DUPFD_CLOEXEC, 0), from.resolved_ == "/" ? std::string() : from.resolved_, path);
}

// One name at a time from `start` (whose absolute path is `done`, "" for the
// root), each opened without following it: what was opened is what is
// looked at, so a name exchanged in between is met as what it became, never
// followed unchecked. A link's text is read from the link opened, and its
// names join the walk; ".." goes up from the folder reached, as the kernel
// goes.
void Folder::walk(int start, std::string done, const std::string& path) {
    // fd is owned here throughout: each step closes the folder it leaves and fail closes the
    // current one.
    int fd = start;
    if (fd < 0) {
        error_ = errno;
        return;
    }
    const auto fail = [&](int err) {
        ::close(fd);
        error_ = err;
    };
    std::vector<std::string> rest;
    PushNames(rest, path);
    // Example: from "/home" with "u/../x", u makes done "/home/u", ".." opens the parent through
    // u's descriptor and cuts done to "/home", and x gives "/home/x".
    for (int hops = 0; !rest.empty();) {
        const std::string part = std::move(rest.back());
        rest.pop_back();
        if (part == ".") continue;
        const bool up = part == "..";
        // O_PATH with O_NOFOLLOW opens a link itself, so its type can be checked below.
        const int next = ::openat(fd, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC | (up ? O_DIRECTORY : 0));
        if (next < 0) return fail(errno);
        struct stat st {};
        if (::fstat(next, &st) != 0) {
            const int err = errno;
            ::close(next);
            return fail(err);
        }
        if (S_ISDIR(st.st_mode)) {
            ::close(fd);
            fd = next;
            if (up) {
                const auto slash = done.find_last_of('/');
                // "/a" is cut to "", the root; at the root npos also gives "", as ".." of the root
                // is the root.
                done.erase(slash == std::string::npos ? 0 : slash);
            } else {
                done += "/" + part;
            }
            continue;
        }
        // Any other kind of file, the last name included, ends the walk with ENOTDIR.
        if (!S_ISLNK(st.st_mode)) {
            ::close(next);
            return fail(ENOTDIR);
        }
        struct stat here {};
        if (::fstat(fd, &here) != 0) {
            const int err = errno;
            ::close(next);
            return fail(err);
        }
        // A refused link leaves fd_ at -1 and error_ at 0; refused_ holds its absolute path for
        // the message.
        if (IsAnotherUsersSharedLink(here, st)) {
            ::close(next);
            ::close(fd);
            refused_ = done + "/" + part;
            return;
        }
        if (++hops > kMaxLinksOnTheWay) {
            ::close(next);
            return fail(ELOOP);
        }
        // Some file systems report a link's size as 0, so 255 bytes are tried then; the extra byte
        // tells a truncated read from a complete one.
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlinkat(next, "", link.data(), link.size());
        const int err = errno;
        ::close(next);
        // An empty read or one that fills the buffer has no errno of its own, so it fails with
        // ENOENT.
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return fail(n < 0 ? err : ENOENT);
        link.resize(static_cast<std::size_t>(n));
        // An absolute target restarts at the root with done cleared; a relative one keeps fd, the
        // folder holding the link, so its names are walked from there before the rest.
        if (link.front() == '/') {
            ::close(fd);
            fd = OpenRoot();
            if (fd < 0) {
                error_ = errno;
                return;
            }
            done.clear();
        }
        PushNames(rest, link);
    }
    fd_ = fd;
    resolved_ = done.empty() ? "/" : done;
}

Folder::~Folder() {
    if (fd_ >= 0) ::close(fd_);
}

// fd_ is declared before error_, so it is already duplicated when error_ reads it; a failed dup
// keeps its errno with fd_ at -1.
Folder::Folder(const Folder& other)
    : fd_(other.fd_ >= 0 ? ::fcntl(other.fd_, F_DUPFD_CLOEXEC, 0) : -1),
      error_(other.fd_ >= 0 && fd_ < 0 ? errno : other.error_),
      path_(other.path_),
      resolved_(other.resolved_),
      refused_(other.refused_) {}

// Copy and swap: the copy is made before anything here changes, and the old descriptor is closed
// with other.
Folder& Folder::operator=(Folder other) noexcept {
    std::swap(fd_, other.fd_);
    std::swap(error_, other.error_);
    std::swap(path_, other.path_);
    std::swap(resolved_, other.resolved_);
    std::swap(refused_, other.refused_);
    return *this;
}

// Example: "/data" or "/data/" with "x.zri" gives "/data/x.zri"; an empty path gives "x.zri".
std::string Folder::Shown(const std::string& name) const {
    if (path_.empty()) return name;
    return path_.back() == '/' ? path_ + name : path_ + "/" + name;
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw CannotListFolder(folder, errno);
    return ListOpen(fd, folder, pattern);
}

std::vector<std::string> ListFiles(const Folder& folder, const std::string& pattern) {
    // The refused link comes first, since its error() is 0 and would give no cause.
    if (!folder.refusedLink().empty())
        throw Error(ErrPathFileAccess, Reason::Of(ReasonCode::SharedLink, folder.path()).Found(folder.refusedLink()));
    if (!folder.ok()) throw CannotListFolder(folder.path(), folder.error());
    // The walk's O_PATH descriptor cannot be read, so "." is opened again through it for listing.
    const int fd = ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw CannotListFolder(folder.path(), errno);
    return ListOpen(fd, folder.path(), pattern);
}

namespace {

std::string ReadBoundedAt(int dir, const std::string& name, int flags, const std::string& path, std::size_t limit) {
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | flags);
    if (fd < 0) {
        const int err = errno;
        throw Error(err == ENOENT ? ErrFileNotFound : ErrPathFileAccess,
                    Reason::Of(ReasonCode::CannotOpen, path).System(std::strerror(err)));
    }
    struct stat st {};
    // When fstat itself fails st stays zeroed, so S_ISDIR is false and the reason is
    // NotAFileToOpen.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const ReasonCode why = S_ISDIR(st.st_mode) ? ReasonCode::FolderNotFile : ReasonCode::NotAFileToOpen;
        ::close(fd);
        throw Error(ErrPathFileAccess, Reason::Of(why, path));
    }
    // tooLong closes the descriptor, so it is thrown only once and only while fd is open. The
    // limit reads in whole KiB from 1024 up, rounded down: 1500 gives "1 KiB", 100 gives "100
    // bytes".
    const auto tooLong = [&] {
        ::close(fd);
        return Error(ErrOverflow, Reason::Of(ReasonCode::FileTooLong, path)
                                      .Limit(limit >= 1024 ? std::to_string(limit / 1024) + " KiB"
                                                                : std::to_string(limit) + " bytes"));
    };
    // The size is only a hint (the file may grow meanwhile): the reads stop
    // one byte past the limit whatever it said.
    if (st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) > limit) throw tooLong();
    // Example: size 100 and limit 1000 give a buffer of min(1001, 4196) = 1001; a reported size of
    // 0 starts at 4096 and doubles, never past limit + 1.
    std::string bytes(std::min<std::size_t>(limit + 1, static_cast<std::size_t>(st.st_size) + 4096), '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            // A full buffer of limit + 1 bytes proves the file too long without reading further.
            if (bytes.size() > limit) break;
            bytes.resize(std::min(limit + 1, bytes.size() * 2));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            throw Error(ErrPathFileAccess, Reason::Of(ReasonCode::CannotRead, path).System(std::strerror(err)));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > limit) throw tooLong();
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

}  // namespace

std::string ReadBoundedFile(const std::string& path, std::size_t limit) {
    return ReadBoundedAt(AT_FDCWD, path, 0, path, limit);
}

std::string ReadBoundedFile(const Folder& folder, const std::string& name, std::size_t limit) {
    const std::string path = folder.Shown(name);
    if (!folder.ok()) {
        // A refused link has error() 0, so it is reported as EACCES.
        const int err = folder.refusedLink().empty() ? folder.error() : EACCES;
        throw Error(err == ENOENT ? ErrFileNotFound : ErrPathFileAccess,
                    Reason::Of(ReasonCode::CannotOpen, path).System(std::strerror(err)));
    }
    return ReadBoundedAt(folder.fd(), name, O_NOFOLLOW, path, limit);
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

double FileCreationSerial(const std::string& path) {
    const std::string& p = path;
    struct statx sx {};
    if (::statx(AT_FDCWD, p.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) != 0) {
        throw Error(ErrFileNotFound, "Cannot find " + path + ": " + std::strerror(errno));
    }
    // A birth time of zero seconds counts as absent; the file system may also not supply one, as
    // stx_mask shows.
    const bool haveBirth = (sx.stx_mask & STATX_BTIME) && sx.stx_btime.tv_sec != 0;
    const auto& ts = haveBirth ? sx.stx_btime : sx.stx_mtime;
    return SerialFromTimeT(static_cast<std::time_t>(ts.tv_sec));
}

namespace {
// Days from 1970-01-01 for a proleptic Gregorian date (Howard Hinnant's algorithm).
long daysFromCivil(long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Check: 1970-01-01 gives era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 =
    // 0.
    return era * 146097 + static_cast<long>(doe) - 719468;
}
void civilFromDays(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long yy = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}
// 1899-12-30 is day 0 of the serial; 1970-01-01 is day 25569.
constexpr long kSerialOf1970 = 25569;
}  // namespace

double DateSerial(int year, int month, int day) {
    // Months out of 1..12 roll into neighbouring years, as the classic routine did.
    long y = year + (month - 1) / 12;
    // Division truncates toward zero, so a negative remainder gets 12 added and a year taken back:
    // month 0 of 2000 gives m -1, then m 11 of 1999; month 14 gives February 2001.
    int m = (month - 1) % 12;
    if (m < 0) {
        m += 12;
        --y;
    }
    // The day is an offset from the 1st, so day 0 is the last day of the month before and day 32
    // runs into the next.
    return static_cast<double>(daysFromCivil(y, static_cast<unsigned>(m + 1), 1) + (day - 1) + kSerialOf1970);
}

double TimeSerial(int hour, int minute, int second) {
    return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

double SerialFromTm(const std::tm& t) {
    return DateSerial(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday) + TimeSerial(t.tm_hour, t.tm_min, t.tm_sec);
}

std::tm TmFromSerial(double serial) {
    std::tm t{};
    const double day = std::floor(serial);
    // Rounding to the nearest second can reach 86400 just below a whole day, which then rolls into
    // the next day.
    long secs = std::lround((serial - day) * 86400.0);
    long days = static_cast<long>(day) - kSerialOf1970;
    if (secs >= 86400) {
        secs -= 86400;
        ++days;
    }
    int y, m, d;
    civilFromDays(days, y, m, d);
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = static_cast<int>(secs / 3600);
    t.tm_min = static_cast<int>(secs / 60 % 60);
    t.tm_sec = static_cast<int>(secs % 60);
    // days % 7 lies in -6..6; adding 11 keeps it positive and puts day 0 at 4, while day -1 gives
    // 10 % 7 = 3.
    t.tm_wday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    t.tm_isdst = -1;
    return t;
}

double SerialFromTimeT(std::time_t tt) {
    std::tm t{};
    ::localtime_r(&tt, &t);
    return SerialFromTm(t);
}

double NowSerial() { return SerialFromTimeT(std::time(nullptr)); }

}  // namespace platform
