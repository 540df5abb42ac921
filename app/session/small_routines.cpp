#include "app/session/small_routines.h"

#include <cstdio>

#include "platform/paths.h"

namespace session {

std::string FormatMinSec(std::int32_t seconds) {
    const std::int32_t withinHour = seconds % 3600;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(withinHour / 60), static_cast<int>(seconds % 60));
    return buf;
}

std::string FormatRecordingTime(std::int32_t seconds) {
    constexpr std::int32_t kHour = 3600;
    if (seconds < kHour) return FormatMinSec(seconds);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%d:%s", static_cast<int>(seconds / kHour), FormatMinSec(seconds).c_str());
    return buf;
}

namespace {
// Index of the last separator at position 2 or later, or npos. A path from
// the root is the file system's own, as the file dialog gives it, where
// only "/" separates and "\\" belongs to a name.
std::size_t lastSeparator(std::string_view path) {
    const bool native = path.starts_with('/');
    for (std::size_t i = path.size(); i > 2; --i)
        if (native ? path[i - 1] == '/' : platform::IsPathSeparator(path[i - 1])) return i - 1;
    return std::string_view::npos;
}
}  // namespace

std::string GetFolderOfPath(std::string_view path) {
    const std::size_t p = lastSeparator(path);
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string GetFileNameOfPath(std::string_view path) {
    const std::size_t p = lastSeparator(path);
    return p == std::string_view::npos ? std::string() : std::string(path.substr(p + 1));
}

std::string GetExtension3(std::string_view name) {
    if (name.size() <= 4) return {};
    return std::string(name.substr(name.size() - 3));
}

}  // namespace session
