#pragma once
// Failures of platform calls carry the classic error numbers, so that the
// procedure that traps errors can pick its message by number.
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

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

// Why a file could not be read or written, as a code with its parts, so
// that the program can say it in the user's language (platform/ composes
// only the English of what(), for a log). File names, line numbers, the
// text found and the system's own error text are parts, shown as they are.
enum class ReasonCode {
    None,  // what() alone
    CannotOpen,          // name, system
    NotAFileToOpen,      // name
    FolderNotFile,       // name
    CannotRead,          // name, system
    FileTooLong,         // name, limit (with its unit)
    CannotList,          // name (the folder), system
    Expected,            // name, line, expected, found (quoted as shown), span
    ExpectedEnd,         // name, line, expected, span
    ValueTooLong,        // name, line, expected, limit (KiB)
    CannotWrite,         // name, system
    CannotWriteStep,     // name, step, system
    NotAFileToWrite,     // name
    TemporaryName,       // name
    TemporaryNameOfLink, // name, found (the file the link leads to)
    SharedLink,          // name, found (the link)
    TextTooLong,         // name, found (the text's bytes), limit (KiB)
    FileClosed,          // name
};
// The form a value reader expected.
enum class ValueForm { None, String, ClosingQuote, Int16, Int32, Single, Double, Bool, Any };
// The step of a write that failed.
enum class WriteStep { None, Write, Flush, Close, Rename };

struct Reason {
    ReasonCode code = ReasonCode::None;
    std::string name;
    int line = 0;
    ValueForm expected = ValueForm::None;
    std::string found;
    std::string limit;
    std::string system;
    WriteStep step = WriteStep::None;
    // The string before the failed value, when it spanned lines: where it
    // began and ended ({0, 0} when none did).
    int spanFirst = 0;
    int spanLast = 0;

    static Reason Of(ReasonCode code, std::string name) {
        Reason r;
        r.code = code;
        r.name = std::move(name);
        return r;
    }
    Reason& AtLine(int v) { line = v; return *this; }
    Reason& Expecting(ValueForm v) { expected = v; return *this; }
    Reason& Found(std::string v) { found = std::move(v); return *this; }
    Reason& Limit(std::string v) { limit = std::move(v); return *this; }
    Reason& System(std::string v) { system = std::move(v); return *this; }
    Reason& Step(WriteStep v) { step = v; return *this; }
};

// The words a reason is said in: its sentence for each code, form and
// step, and the note of a string that spanned lines before it. Each
// sentence names its parts as {file}, {line}, {expected}, {found},
// {limit}, {system}, {step}, {marker} (that of the temporary files),
// {first} and {last}.
struct ReasonWording {
    std::function<std::string(ReasonCode)> sentence;
    std::function<std::string(ValueForm)> form;
    std::function<std::string(WriteStep)> step;
    std::function<std::string()> span;
};
// The reason in the words given; the English ones are those of what().
std::string ComposeReason(const Reason& reason, const ReasonWording& wording);
const ReasonWording& EnglishWording();
// `text` with each "{part}" of `parts` replaced by its value; the values
// are never searched again, so a file name holding "{line}" stays as it is.
std::string FillParts(std::string_view text,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> parts);

class Error : public std::runtime_error {
public:
    Error(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
    // what() is the reason in English.
    Error(int number, Reason reason)
        : std::runtime_error(ComposeReason(reason, EnglishWording())), number_(number), reason_(std::move(reason)) {}
    int number() const noexcept { return number_; }
    const Reason& reason() const noexcept { return reason_; }

private:
    int number_;
    Reason reason_;
};

}  // namespace platform
