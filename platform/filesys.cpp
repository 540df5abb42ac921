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

#include "platform/errors.h"
#include "platform/paths.h"

namespace platform {

bool MatchesPattern(const std::string& name, const std::string& pattern) {
    // "*.*" matches every name, also one without a dot, as it always did.
    const std::string& p = pattern == "*.*" ? std::string("*") : pattern;
    return ::fnmatch(p.c_str(), name.c_str(), 0) == 0;
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) {
    const std::string& dir = folder;
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        const int err = errno;
        throw Error(err == ENOENT ? ErrFileNotFound : ErrPathFileAccess,
                    Reason::Of(ReasonCode::CannotList, folder).System(std::strerror(err)));
    }
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        // Hidden names include the temporary files of a write in progress.
        if (name.empty() || name[0] == '.') continue;
        if (!MatchesPattern(name, pattern)) continue;
        struct stat st {};
        if (::stat(JoinPath(dir, name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        names.push_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadBoundedFile(const std::string& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        throw Error(err == ENOENT ? ErrFileNotFound : ErrPathFileAccess,
                    Reason::Of(ReasonCode::CannotOpen, path).System(std::strerror(err)));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const ReasonCode why = S_ISDIR(st.st_mode) ? ReasonCode::FolderNotFile : ReasonCode::NotAFileToOpen;
        ::close(fd);
        throw Error(ErrPathFileAccess, Reason::Of(why, path));
    }
    const auto tooLong = [&] {
        ::close(fd);
        return Error(ErrOverflow, Reason::Of(ReasonCode::FileTooLong, path)
                                      .Limit(limit >= 1024 ? std::to_string(limit / 1024) + " KiB"
                                                                : std::to_string(limit) + " bytes"));
    };
    // The size is only a hint (the file may grow meanwhile): the reads stop
    // one byte past the limit whatever it said.
    if (st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) > limit) throw tooLong();
    std::string bytes(std::min<std::size_t>(limit + 1, static_cast<std::size_t>(st.st_size) + 4096), '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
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
    int m = (month - 1) % 12;
    if (m < 0) {
        m += 12;
        --y;
    }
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
