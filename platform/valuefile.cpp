#include "platform/valuefile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <limits>
#include <unistd.h>

#include "platform/atomicfile.h"
#include "platform/errors.h"

namespace platform {

// ---------------------------------------------------------------- formatting

namespace {

// The digits of a value in scientific form: `mant` holds exactly `digits`
// decimal digits (the first one before the point), `exp10` the exponent.
template <typename T>
void scientificDigits(T v, int digits, std::string& mant, int& exp10) {
    char sci[64];
    const auto res = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific, digits - 1);
    std::string_view s(sci, static_cast<std::size_t>(res.ptr - sci));
    if (s.front() == '-') s.remove_prefix(1);
    const auto epos = s.find('e');
    mant.clear();
    for (char c : s.substr(0, epos))
        if (c != '.') mant += c;
    exp10 = 0;
    std::from_chars(s.data() + epos + 1 + (s[epos + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
}

// Lowers a digit string by one in its last place; "1000" becomes "0999",
// which the caller never meets: only a mantissa rounded up past the largest
// value of the form is lowered, and that mantissa starts with 1..3.
void lowerByOneUnit(std::string& mant) {
    for (auto i = mant.size(); i-- > 0;) {
        if (mant[i] != '0') {
            --mant[i];
            return;
        }
        mant[i] = '9';
    }
}

// Classic number text: plain decimal while the magnitude lies in 1E-04 up to
// (not including) 10^digits, exponent form with E and a signed exponent of at
// least two digits otherwise.
std::string numberText(bool neg, std::string mant, int exp10, int digits) {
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

template <typename T>
bool readsBackFinite(const std::string& text) {
    T back{};
    const auto r = std::from_chars(text.data(), text.data() + text.size(), back);
    return r.ec == std::errc() && std::isfinite(back);
}

// Whatever is written must read back: an infinity becomes the largest finite
// value of the form, and a value near that largest one whose rounded digits
// would pass it is written one unit lower in the last digit.
template <typename T>
std::string formatFloating(T v, int digits) {
    if (std::isnan(v)) return "0";  // never written by the program: no NaN reaches a file
    if (std::isinf(v)) v = v > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
    if (v == 0) return "0";
    const bool neg = v < 0;
    std::string mant;
    int exp10 = 0;
    scientificDigits(v, digits, mant, exp10);
    std::string out = numberText(neg, mant, exp10, digits);
    if (!readsBackFinite<T>(out)) {
        lowerByOneUnit(mant);
        out = numberText(neg, mant, exp10, digits);
    }
    return out;
}

}  // namespace

std::string FormatSingle(float v) { return formatFloating(v, 7); }
std::string FormatDouble(double v) { return formatFloating(v, 15); }

// ---------------------------------------------------------------- reading

namespace {
// Small enough that opening a short file costs little, large enough that a
// long one takes few reads.
constexpr std::size_t kBlock = 1 << 16;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The decimal exponent of the leading digit of a number text without its
// sign ("123e4" gives 6, "0.05" gives -2), saturated far beyond any form's
// range. Only called for text that from_chars found out of range, so it
// holds a nonzero digit.
long long leadingExponent(std::string_view d) {
    std::size_t i = 0;
    long long lead = 0;
    bool seen = false;
    while (i < d.size() && d[i] >= '0' && d[i] <= '9') {
        if (seen || d[i] != '0') {
            seen = true;
            if (lead < 1'000'000'000) ++lead;
        }
        ++i;
    }
    if (seen) {
        lead -= 1;
    } else if (i < d.size() && d[i] == '.') {
        ++i;
        long long zeros = 0;
        while (i < d.size() && d[i] == '0') {
            if (zeros < 1'000'000'000) ++zeros;
            ++i;
        }
        lead = -(zeros + 1);
    }
    while (i < d.size() && d[i] != 'e' && d[i] != 'E') ++i;
    long long e = 0;
    if (i < d.size()) {
        ++i;
        bool negExp = false;
        if (i < d.size() && (d[i] == '+' || d[i] == '-')) negExp = d[i++] == '-';
        while (i < d.size() && d[i] >= '0' && d[i] <= '9') {
            if (e < 1'000'000'000) e = e * 10 + (d[i] - '0');
            ++i;
        }
        if (negExp) e = -e;
    }
    return lead + e;
}
}  // namespace

ValueReader::ValueReader(const std::string& path) : path_(path) {
    // A named pipe without a writer would block the open, and a device the
    // reads, for ever: open without waiting and take only a regular file,
    // judged on what was opened (the name may change meanwhile).
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) {
        const int err = errno;
        throw Error(err == ENOENT ? ErrFileNotFound : ErrPathFileAccess,
                    Reason::Of(ReasonCode::CannotOpen, path).System(std::strerror(err)));
    }
    struct stat st {};
    const bool statted = ::fstat(fd_, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        Reason why = Reason::Of(ReasonCode::NotAFileToOpen, path);
        if (!statted) {
            why.code = ReasonCode::CannotOpen;
            why.system = std::strerror(errno);
        }
        ::close(fd_);
        fd_ = -1;
        throw Error(ErrPathFileAccess, why);
    }
    // A short file gets a buffer of its size: settings and layouts are read
    // often and are a few hundred bytes.
    std::size_t size = kBlock;
    if (st.st_size >= 0 && static_cast<std::uint64_t>(st.st_size) < kBlock)
        size = std::max<std::size_t>(static_cast<std::size_t>(st.st_size) + 1, 256);
    buf_.resize(size);
}

ValueReader::~ValueReader() {
    if (fd_ >= 0) ::close(fd_);
}

// Moves the unread rest to the front and reads one more block behind it. The
// rest is never more than one value (at most kMaxValueBytes), so the buffer
// stays a few blocks long whatever the file holds.
bool ValueReader::fill() {
    if (eof_) return false;
    if (pos_ > 0) {
        std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    if (end_ + std::min(kBlock, buf_.size()) / 2 > buf_.size()) buf_.resize(buf_.size() * 2);
    for (;;) {
        const ssize_t n = ::read(fd_, buf_.data() + end_, buf_.size() - end_);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw Error(ErrPathFileAccess,
                        Reason::Of(ReasonCode::CannotRead, path_).System(std::strerror(errno)));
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

std::size_t ValueReader::findLineEnd(std::size_t from) const {
    for (std::size_t i = from; i < end_; ++i)
        if (buf_[i] == '\n' || buf_[i] == '\r') return i;
    return kNone;
}

// Takes the line end at pos_ (LF, CR LF or a lone CR, as older editors
// write it).
void ValueReader::takeLineEnd() {
    const char c = buf_[pos_++];
    ++line_;
    if (c == '\r') {
        if (pos_ >= end_) fill();
        if (pos_ < end_ && buf_[pos_] == '\n') ++pos_;
    }
}

void ValueReader::beginValue() {
    skipBlanks();
    valueLine_ = line_;
    before_ = pendingSpan_;
    pendingSpan_ = {};
}

std::string ShownBytes(std::string_view bytes) {
    // A byte-order mark is invisible and other control or 8-bit bytes come
    // out as garbage in a message box (whose code page is unknown here).
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        if (bytes.substr(i, kBom.size()) == kBom) {
            out += "(BOM)";
            i += kBom.size();
            continue;
        }
        const auto c = static_cast<unsigned char>(bytes[i++]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void ValueReader::fail(int number, ValueForm form, std::string_view found) {
    // A failed value is reported at the line it starts on, whether or not its
    // line end was already taken.
    line_ = valueLine_;
    Reason why = Reason::Of(ReasonCode::ExpectedEnd, path_);
    why.AtLine(line_).Expecting(form);
    if (number != ErrPastEndOfFile) {
        if (found.size() > 40) found = found.substr(0, 40);
        why.code = ReasonCode::Expected;
        why.found = "\"" + ShownBytes(found) + "\"";
    }
    why.spanFirst = before_.first;
    why.spanLast = before_.second;
    throw Error(number, why);
}

void ValueReader::failTooLong(ValueForm form) {
    line_ = valueLine_;
    throw Error(ErrOverflow, Reason::Of(ReasonCode::ValueTooLong, path_)
                                 .AtLine(line_)
                                 .Expecting(form)
                                 .Limit(std::to_string(kMaxValueBytes / 1024)));
}

// The rest of the current line, without its line end, which is consumed.
std::string_view ValueReader::takeLine(ValueForm form) {
    beginValue();
    if (pos_ >= end_) fail(ErrPastEndOfFile, form, {});
    std::size_t scanned = 0;  // relative to pos_, which a refill moves
    std::size_t eol;
    for (;;) {
        eol = findLineEnd(pos_ + scanned);
        if (eol != kNone) {
            // A CR at the end of the block may be the first half of CR LF:
            // read on, so that taking the line end needs no refill while the
            // text is still referred to.
            if (buf_[eol] == '\r' && eol + 1 == end_ && !eof_) {
                const std::size_t off = eol - pos_;
                fill();
                eol = pos_ + off;
            }
            break;
        }
        scanned = end_ - pos_;
        if (scanned > kMaxValueBytes) failTooLong(form);
        if (!fill()) break;
    }
    const std::size_t stop = eol == kNone ? end_ : eol;
    if (stop - pos_ > kMaxValueBytes) failTooLong(form);
    const char* b = buf_.data() + pos_;
    const char* e = buf_.data() + stop;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t')) --e;
    pos_ = stop;
    if (eol != kNone) {
        ++line_;
        ++pos_;
        if (buf_[eol] == '\r' && pos_ < end_ && buf_[pos_] == '\n') ++pos_;
    }
    return std::string_view(b, static_cast<std::size_t>(e - b));
}

std::string ValueReader::readString() {
    beginValue();
    return readStringHere();
}

std::string ValueReader::readStringHere() {
    if (pos_ >= end_) fail(ErrPastEndOfFile, ValueForm::String, {});
    if (buf_[pos_] != '"') {
        const std::pair<int, int> before = before_;
        const std::string_view found = takeLine(ValueForm::String);
        before_ = before;
        fail(ErrTypeMismatch, ValueForm::String, found);
    }
    // The text runs to the closing quote, across line ends.
    std::size_t scanFrom = 1;  // relative to pos_, which a refill moves
    const char* q;
    for (;;) {
        q = static_cast<const char*>(std::memchr(buf_.data() + pos_ + scanFrom, '"', end_ - pos_ - scanFrom));
        if (q) break;
        scanFrom = end_ - pos_;
        if (scanFrom > kMaxValueBytes + 1) failTooLong(ValueForm::String);
        if (!fill()) fail(ErrPastEndOfFile, ValueForm::ClosingQuote, {});
    }
    const char* open = buf_.data() + pos_ + 1;
    const auto length = static_cast<std::size_t>(q - open);
    if (length > kMaxValueBytes) failTooLong(ValueForm::String);
    std::string text(open, length);
    for (std::size_t i = 0; i < length; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == length || text[i + 1] != '\n'))) ++line_;
    if (line_ != valueLine_) pendingSpan_ = {valueLine_, line_};
    pos_ = static_cast<std::size_t>(q - buf_.data()) + 1;
    // Whatever follows the closing quote on its line is ignored, as the classic
    // reader did; the line end is consumed.
    for (;;) {
        const std::size_t eol = findLineEnd(pos_);
        if (eol != kNone) {
            pos_ = eol;
            takeLineEnd();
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
        if (c == '\r' || c == '\n') {
            takeLineEnd();
            continue;
        }
        return c == '"';
    }
}

bool ValueReader::atEnd() {
    for (;;) {
        while (pos_ < end_) {
            const char c = buf_[pos_];
            if (c == '\n' || c == '\r') {
                takeLineEnd();
                continue;
            }
            if (c != ' ' && c != '\t') return false;
            ++pos_;
        }
        if (!fill()) return true;
    }
}

namespace {
// One optional plus sign, never followed by another sign.
bool stripPlus(std::string_view& d) {
    if (d.empty() || d.front() != '+') return true;
    d.remove_prefix(1);
    return d.empty() || (d.front() != '-' && d.front() != '+');
}
}  // namespace

template <typename T>
T ValueReader::readInteger(ValueForm form) {
    const std::string_view t = takeLine(form);
    std::string_view d = t;
    if (!stripPlus(d)) fail(ErrTypeMismatch, form, t);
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
T ValueReader::readFloating(ValueForm form) {
    const std::string_view t = takeLine(form);
    std::string_view d = t;
    if (!stripPlus(d)) fail(ErrTypeMismatch, form, t);
    T v{};
    const auto r = std::from_chars(d.data(), d.data() + d.size(), v);
    if (d.empty() || r.ptr != d.data() + d.size() || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)) {
        fail(ErrTypeMismatch, form, t);
    }
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow to zero is a value; a magnitude past the form's largest
        // is not. The text itself tells which, however far out its exponent.
        std::string_view m = d;
        if (!m.empty() && m.front() == '-') m.remove_prefix(1);
        if (leadingExponent(m) >= 0) fail(ErrOverflow, form, t);
        v = 0;
    }
    if (!std::isfinite(v)) {
        fail(ErrTypeMismatch, form, t);
    }
    return v;
}

std::int16_t ValueReader::readInt16() { return readInteger<std::int16_t>(ValueForm::Int16); }
std::int32_t ValueReader::readInt32() { return readInteger<std::int32_t>(ValueForm::Int32); }
float ValueReader::readSingle() { return readFloating<float>(ValueForm::Single); }
double ValueReader::readDouble() { return readFloating<double>(ValueForm::Double); }

bool ValueReader::readBool() {
    const std::string_view t = takeLine(ValueForm::Bool);
    if (t == "#TRUE#") return true;
    if (t == "#FALSE#") return false;
    fail(ErrTypeMismatch, ValueForm::Bool, t);
}

std::string ValueReader::readAny() {
    skipBlanks();
    if (pos_ < end_ && buf_[pos_] == '"') return readString();
    return std::string(takeLine(ValueForm::Any));
}

// ---------------------------------------------------------------- writing

struct ValueWriter::Impl {
    Impl(const std::string& p, AtomicWriteOptions options) : file(p, options) { buf.reserve(kBlock + 4096); }
    Impl(const Folder& folder, const std::string& name, AtomicWriteOptions options) : file(folder, name, options) {
        buf.reserve(kBlock + 4096);
    }
    AtomicFile file;
    std::string buf;
};

ValueWriter::ValueWriter(const std::string& path, AtomicWriteOptions options) : impl_(new Impl(path, options)) {}
ValueWriter::ValueWriter(const Folder& folder, const std::string& name, AtomicWriteOptions options)
    : impl_(new Impl(folder, name, options)) {}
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
    // The reader refuses a longer value, so the file would be lost to the
    // program: refuse it here, before the target is touched.
    if (s.size() > kMaxValueBytes)
        throw Error(ErrOverflow, Reason::Of(ReasonCode::TextTooLong, impl_->file.targetPath())
                                     .Found(std::to_string(s.size()))
                                     .Limit(std::to_string(kMaxValueBytes / 1024)));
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
