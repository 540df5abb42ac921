#pragma once
// Failures of platform calls carry the classic error numbers, so that the
// procedure that traps errors can pick its message by number.
#include <stdexcept>
#include <string>

namespace platform {

enum ErrorNumber : int {
    ErrInvalidProcedureCall = 5,
    ErrOverflow = 6,
    ErrTypeMismatch = 13,
    ErrFileNotFound = 53,
    ErrDiskFull = 61,
    ErrPastEndOfFile = 62,
    ErrPathFileAccess = 75,
    ErrInvalidValue = 380,
    ErrCancelled = 32755,
};

class Error : public std::runtime_error {
public:
    Error(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
    int number() const noexcept { return number_; }

private:
    int number_;
};

}  // namespace platform
