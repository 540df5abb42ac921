#pragma once
// The one reader and writer of the program's value-per-line files (recordings,
// settings, layouts, language pack, marker files).
//
// Forms: strings in double quotes (no escape; a string may span lines),
// integers in plain decimal, single and double values with "." whatever the
// locale (at most 7 and 15 significant digits, exponent form 1.5E-05 outside
// 1E-04 .. 10^digits), Booleans as #TRUE# / #FALSE#. Lines are written with
// CR LF and read with CR LF, LF or a lone CR.
//
// One value (a line, or a string from quote to quote) holds at most
// kMaxValueBytes: far beyond anything a valid file holds, and it keeps a file
// without line ends from making the reader hold all of it.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/atomicfile.h"
#include "platform/errors.h"

namespace platform {

inline constexpr std::size_t kMaxValueBytes = std::size_t{1} << 20;

// Whatever these write, the reader reads back: an infinity is written as the
// largest finite value of the form, NaN as 0.
std::string FormatSingle(float v);
std::string FormatDouble(double v);

// Bytes as a message quotes them: printable ASCII as it is, a UTF-8
// byte-order mark as "(BOM)", any other byte as \xNN.
std::string ShownBytes(std::string_view bytes);

class ValueReader {
public:
    // Throws Error(ErrFileNotFound) for a missing file, Error(ErrPathFileAccess)
    // for one that cannot be opened.
    explicit ValueReader(const std::string& path);
    ~ValueReader();
    ValueReader(const ValueReader&) = delete;
    ValueReader& operator=(const ValueReader&) = delete;

    // Every read throws Error(ErrPastEndOfFile) at the end of the file,
    // Error(ErrTypeMismatch) for text of another form and Error(ErrOverflow)
    // for a number outside the form's range or a value longer than
    // kMaxValueBytes; the reason (Error::reason) names the file, the line and
    // the expected form, and what was found there.
    std::string readString();
    std::int16_t readInt16();
    std::int32_t readInt32();
    float readSingle();
    double readDouble();
    bool readBool();
    // A value of any form as text: a quoted string without its quotes, or the
    // rest of the line for any other form. For placeholder lines whose form
    // the file does not fix.
    std::string readAny();

    // True when the next value is a quoted string (skips blank space only).
    bool nextIsString();
    // True when nothing but blank space and line ends remains.
    bool atEnd();

    // The line on which the next value starts (1-based), or where the last read
    // failed.
    int line() const { return line_; }
    // Bytes taken from the file so far (the reader reads in blocks, never the
    // whole file at once).
    std::uint64_t bytesRead() const { return bytesRead_; }
    const std::string& path() const { return path_; }

private:
    bool fill();
    void skipBlanks();
    std::size_t findLineEnd(std::size_t from) const;
    void takeLineEnd();
    void beginValue();
    std::string_view takeLine(ValueForm form);
    std::string readStringHere();
    template <typename T> T readInteger(ValueForm form);
    template <typename T> T readFloating(ValueForm form);
    [[noreturn]] void fail(int number, ValueForm form, std::string_view found);
    [[noreturn]] void failTooLong(ValueForm form);

    std::string path_;
    int fd_ = -1;
    std::vector<char> buf_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    int line_ = 1;
    int valueLine_ = 1;
    // First and last line of the string just read when it spanned lines, and
    // of the one before the value being read ({0, 0} when none did).
    std::pair<int, int> pendingSpan_{};
    std::pair<int, int> before_{};
    std::uint64_t bytesRead_ = 0;
};

class ValueWriter {
public:
    // The file is written to a temporary file beside `path` and replaces it at
    // commit(); a writer destroyed without commit() leaves `path` untouched.
    // The options are those of AtomicFile.
    explicit ValueWriter(const std::string& path, AtomicWriteOptions options = {});
    // The file `name` in a folder already resolved (AtomicFile's).
    ValueWriter(const Folder& folder, const std::string& name, AtomicWriteOptions options = {});
    ~ValueWriter();
    ValueWriter(const ValueWriter&) = delete;
    ValueWriter& operator=(const ValueWriter&) = delete;

    // A double quote inside the text would end the string early on reading,
    // so it is written as an apostrophe. A text longer than kMaxValueBytes
    // throws Error(ErrOverflow) and nothing is replaced.
    void writeString(std::string_view s);
    void writeInt(std::int64_t v);
    void writeSingle(float v);
    void writeDouble(double v);
    void writeBool(bool b);
    void commit();

private:
    void flushIfFull();
    void endLine();
    struct Impl;
    Impl* impl_;
};

}  // namespace platform
