#pragma once
// Text routines shared by several subsystems: the minute-and-second labels of
// the time axes and the cutting of a file path into folder, name and the last
// three characters of the name. The path routines take "\" and "/" alike,
// but in a path from the root ("/home/..."), the file system's own, where
// "\" is a character of a name.
#include <cstdint>
#include <string>
#include <string_view>

namespace session {

// "mm:ss" of the minutes and seconds within the hour; whole hours are dropped
// (3725 gives "02:05", 3600 "00:00"). Callers show "--:--" for negative times.
std::string FormatMinSec(std::int32_t seconds);
// A time into a recording: "mm:ss" as above under an hour, "h:mm:ss" from one
// hour on (3600 gives "1:00:00"), where dropping the hours would show a
// wrong time.
std::string FormatRecordingTime(std::int32_t seconds);

// The part up to and including the last separator; "" when there is none.
// A separator among the first two characters does not count ("\a" and "C\"
// have no folder), so a drive or share prefix alone is never a folder.
std::string GetFolderOfPath(std::string_view path);
// The part after the last separator (same search as GetFolderOfPath); "" when
// there is none or the path ends with a separator.
std::string GetFileNameOfPath(std::string_view path);
// The last three characters of a name; "" for a name of 4 characters or fewer.
std::string GetExtension3(std::string_view name);

}  // namespace session
