#include "platform/valuefile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/paths.h"

namespace platform {

// ---------------------------------------------------------------- formatting

namespace {

// Classic number text: plain decimal while the magnitude lies in 1E-04 up to
// (not including) 10^digits, exponent form with E and a signed exponent of at
// least two digits otherwise.
template <typename T>
std::string formatFloating(T v, int digits) {
    if (std::isnan(v)) return "0";  // never written by the program: no NaN reaches a file
    if (std::isinf(v)) return v > 0 ? "1E+308" : "-1E+308";
    if (v == 0) return "0";
    char sci[64];
    const auto res = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific, digits - 1);
    std::string_view s(sci, static_cast<std::size_t>(res.ptr - sci));
    bool neg = false;
    if (s.front() == '-') {
        neg = true;
        s.remove_prefix(1);
    }
    const auto epos = s.find('e');
    std::string mant;
    for (char c : s.substr(0, epos))
        if (c != '.') mant += c;
    int exp10 = 0;
    std::from_chars(s.data() + epos + 1 + (s[epos + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();

    std::string out;
    if (neg) out += '-';
    if (exp10 >= -4 && exp10 < digits) {
        if (exp10 >= 0) {
            const auto intLen = static_cast<std::size_t>(exp10) + 1;
            if (mant.size() <= intLen) {
                out += mant;
                out.append(intLen - mant.size(), '0');
            } else {
                out.append(mant, 0, intLen);
                out += '.';
                out.append(mant, intLen, std::string::npos);
            }
        } else {
            out += "0.";
            out.append(static_cast<std::size_t>(-exp10 - 1), '0');
            out += mant;
        }
    } else {
        out += mant[0];
        if (mant.size() > 1) {
            out += '.';
            out.append(mant, 1, std::string::npos);
        }
        out += 'E';
        out += exp10 < 0 ? '-' : '+';
        const int a = exp10 < 0 ? -exp10 : exp10;
        if (a < 10) out += '0';
        out += std::to_string(a);
    }
    return out;
}

}  // namespace

std::string FormatSingle(float v) { return formatFloating(v, 7); }
std::string FormatDouble(double v) { return formatFloating(v, 15); }

// ---------------------------------------------------------------- reading

namespace {
constexpr std::size_t kBlock = 1 << 20;
}

ValueReader::ValueReader(const std::string& path) : path_(path) {
    fd_ = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        const int err = errno;
        throw Error(err == ENOENT ? ErrFileNotFound : ErrPathFileAccess,
                    "Cannot open " + path + ": " + std::strerror(err));
    }
    buf_.resize(kBlock);
}

ValueReader::~ValueReader() {
    if (fd_ >= 0) ::close(fd_);
}

// Moves the unread rest to the front and reads one more block behind it.
bool ValueReader::fill() {
    if (eof_) return false;
    if (pos_ > 0) {
        std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    if (end_ + kBlock / 2 > buf_.size()) buf_.resize(buf_.size() * 2);
    for (;;) {
        const ssize_t n = ::read(fd_, buf_.data() + end_, buf_.size() - end_);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Error(ErrPathFileAccess, "Cannot read " + path_ + ": " + std::strerror(errno));
        if (n == 0) {
            eof_ = true;
            return false;
        }
        end_ += static_cast<std::size_t>(n);
        bytesRead_ += static_cast<std::uint64_t>(n);
        return true;
    }
}

void ValueReader::skipBlanks() {
    for (;;) {
        while (pos_ < end_ && (buf_[pos_] == ' ' || buf_[pos_] == '\t')) ++pos_;
        if (pos_ < end_ || !fill()) return;
    }
}

void ValueReader::fail(int number, const char* form, std::string_view found) {
    // A failed value is reported at the line it starts on, whether or not its
    // line end was already taken.
    line_ = valueLine_;
    std::string msg = path_ + ", line " + std::to_string(line_) + ": expected " + form;
    if (number == ErrPastEndOfFile) {
        msg += ", found the end of the file";
    } else {
        if (found.size() > 40) found = found.substr(0, 40);
        msg += ", found \"";
        msg += found;
        msg += '"';
    }
    throw Error(number, msg);
}

// The rest of the current line, without its line end, which is consumed.
std::string_view ValueReader::takeLine(const char* form) {
    skipBlanks();
    valueLine_ = line_;
    if (pos_ >= end_) fail(ErrPastEndOfFile, form, {});
    const char* nl;
    for (;;) {
        nl = static_cast<const char*>(std::memchr(buf_.data() + pos_, '\n', end_ - pos_));
        if (nl || !fill()) break;
    }
    const char* b = buf_.data() + pos_;
    const char* e = nl ? nl : buf_.data() + end_;
    pos_ = static_cast<std::size_t>(e - buf_.data()) + (nl ? 1 : 0);
    while (e > b && (e[-1] == '\r' || e[-1] == ' ' || e[-1] == '\t')) --e;
    const std::string_view text(b, static_cast<std::size_t>(e - b));
    if (nl) ++line_;
    return text;
}

std::string ValueReader::readString() {
    skipBlanks();
    valueLine_ = line_;
    if (pos_ >= end_) fail(ErrPastEndOfFile, "a string", {});
    if (buf_[pos_] != '"') {
        const std::string_view found = takeLine("a string");
        fail(ErrTypeMismatch, "a string", found);
    }
    // The text runs to the closing quote, across line ends.
    std::size_t scanFrom = 1;  // relative to pos_, which a refill moves
    const char* q;
    for (;;) {
        q = static_cast<const char*>(std::memchr(buf_.data() + pos_ + scanFrom, '"', end_ - pos_ - scanFrom));
        if (q) break;
        scanFrom = end_ - pos_;
        if (!fill()) fail(ErrPastEndOfFile, "the closing quote of a string", {});
    }
    const char* open = buf_.data() + pos_ + 1;
    std::string text(open, static_cast<std::size_t>(q - open));
    for (char c : text)
        if (c == '\n') ++line_;
    pos_ = static_cast<std::size_t>(q - buf_.data()) + 1;
    // Whatever follows the closing quote on its line is ignored, as the classic
    // reader did; the line end is consumed.
    for (;;) {
        const char* nl = static_cast<const char*>(std::memchr(buf_.data() + pos_, '\n', end_ - pos_));
        if (nl) {
            pos_ = static_cast<std::size_t>(nl - buf_.data()) + 1;
            ++line_;
            break;
        }
        pos_ = end_;
        if (!fill()) break;
    }
    return text;
}

bool ValueReader::nextIsString() {
    // Blank lines are not values; the next value may start further down.
    for (;;) {
        skipBlanks();
        if (pos_ >= end_) return false;
        const char c = buf_[pos_];
        if (c == '\r') {
            ++pos_;
            continue;
        }
        if (c == '\n') {
            ++pos_;
            ++line_;
            continue;
        }
        return c == '"';
    }
}

bool ValueReader::atEnd() {
    for (;;) {
        while (pos_ < end_) {
            const char c = buf_[pos_];
            if (c == '\n') ++line_;
            else if (c != '\r' && c != ' ' && c != '\t') return false;
            ++pos_;
        }
        if (!fill()) return true;
    }
}

template <typename T>
T ValueReader::readInteger(const char* form) {
    const std::string_view t = takeLine(form);
    std::string_view d = t;
    if (!d.empty() && d.front() == '+') d.remove_prefix(1);
    T v{};
    const auto r = std::from_chars(d.data(), d.data() + d.size(), v);
    if (d.empty() || r.ptr != d.data() + d.size()) {
        fail(ErrTypeMismatch, form, t);
    }
    if (r.ec == std::errc::result_out_of_range) {
        fail(ErrOverflow, form, t);
    }
    return v;
}

template <typename T>
T ValueReader::readFloating(const char* form) {
    const std::string_view t = takeLine(form);
    std::string_view d = t;
    if (!d.empty() && d.front() == '+') d.remove_prefix(1);
    T v{};
    const auto r = std::from_chars(d.data(), d.data() + d.size(), v);
    if (d.empty() || r.ptr != d.data() + d.size() || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)) {
        fail(ErrTypeMismatch, form, t);
    }
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow to zero is a value; a magnitude past the form's largest
        // is not. from_chars leaves v alone here, so look at the magnitude
        // in a wider type.
        long double wide = 0;
        std::from_chars(d.data(), d.data() + d.size(), wide);
        if (std::fabs(wide) > 1) {
                fail(ErrOverflow, form, t);
        }
        v = 0;
    }
    if (!std::isfinite(v)) {
        fail(ErrTypeMismatch, form, t);
    }
    return v;
}

std::int16_t ValueReader::readInt16() { return readInteger<std::int16_t>("a 16-bit integer"); }
std::int32_t ValueReader::readInt32() { return readInteger<std::int32_t>("a 32-bit integer"); }
float ValueReader::readSingle() { return readFloating<float>("a single-precision value"); }
double ValueReader::readDouble() { return readFloating<double>("a double-precision value"); }

bool ValueReader::readBool() {
    const std::string_view t = takeLine("#TRUE# or #FALSE#");
    if (t == "#TRUE#") return true;
    if (t == "#FALSE#") return false;
    fail(ErrTypeMismatch, "#TRUE# or #FALSE#", t);
}

std::string ValueReader::readAny() {
    skipBlanks();
    valueLine_ = line_;
    if (pos_ >= end_) fail(ErrPastEndOfFile, "a value", {});
    if (buf_[pos_] == '"') return readString();
    return std::string(takeLine("a value"));
}

// ---------------------------------------------------------------- writing

struct ValueWriter::Impl {
    explicit Impl(const std::string& p) : file(NativePath(p)) { buf.reserve(kBlock + 4096); }
    AtomicFile file;
    std::string buf;
};

ValueWriter::ValueWriter(const std::string& path) : impl_(new Impl(path)) {}
ValueWriter::~ValueWriter() { delete impl_; }

void ValueWriter::flushIfFull() {
    if (impl_->buf.size() >= kBlock) {
        impl_->file.write(impl_->buf);
        impl_->buf.clear();
    }
}

void ValueWriter::endLine() {
    impl_->buf += "\r\n";
    flushIfFull();
}

void ValueWriter::writeString(std::string_view s) {
    auto& b = impl_->buf;
    b += '"';
    for (char c : s) b += c == '"' ? '\'' : c;
    b += '"';
    endLine();
}

void ValueWriter::writeInt(std::int64_t v) {
    char tmp[24];
    const auto r = std::to_chars(tmp, tmp + sizeof tmp, v);
    impl_->buf.append(tmp, r.ptr);
    endLine();
}

void ValueWriter::writeSingle(float v) {
    impl_->buf += FormatSingle(v);
    endLine();
}

void ValueWriter::writeDouble(double v) {
    impl_->buf += FormatDouble(v);
    endLine();
}

void ValueWriter::writeBool(bool b) {
    impl_->buf += b ? "#TRUE#" : "#FALSE#";
    endLine();
}

void ValueWriter::commit() {
    impl_->file.write(impl_->buf);
    impl_->buf.clear();
    impl_->file.commit();
}

}  // namespace platform
