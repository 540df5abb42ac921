#pragma once
// File-system look-ups and the classic date serial (days since
// 30 December 1899, the time of day as the fraction).
#include <ctime>
#include <string>
#include <vector>

namespace platform {

// Names (not paths) of the regular files in `folder` whose name matches the
// wildcard `pattern` ("*.zri"; "*" and "?"), sorted byte-wise. A folder that
// cannot be listed throws Error(ErrPathFileAccess); one that does not exist
// Error(ErrFileNotFound).
std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern = "*");
// The whole of a small file the program reads but does not own (a desktop's
// settings, its own notes): only a regular file, opened without waiting (a
// named pipe would block the open, a device the reads), and no more than
// `limit` bytes, so a file of any size costs at most that. Throws
// Error(ErrFileNotFound) for a missing file, Error(ErrPathFileAccess) for one
// that cannot be opened or is no regular file, and Error(ErrOverflow) for one
// longer than `limit`; the message names the file and the reason.
std::string ReadBoundedFile(const std::string& path, std::size_t limit);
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
