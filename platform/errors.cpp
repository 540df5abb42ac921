/*
 * Turns a failure's Reason into one readable sentence. Each ReasonCode has an English template,
 * and each ValueForm and WriteStep has an English phrase. ComposeReason asks a ReasonWording for
 * these texts and fills the template's braced placeholders through FillParts with the reason's
 * fields. It then appends the span note when the reason records where an unclosed string began.
 * The wording is passed in as functions, and EnglishWording supplies the English set; its lookups
 * give an empty text for None or for a value the switch does not list.
 */
#include "platform/errors.h"

#include "platform/atomicfile.h"

namespace platform {

namespace {

// Each sentence names its parts in braces; ComposeReason offers {file}, {line}, {expected},
// {found}, {limit}, {system}, {step} and {marker}, and a part a sentence leaves out is simply not
// used.
const char* EnglishSentence(ReasonCode code) {
    switch (code) {
    case ReasonCode::None: return "";
    case ReasonCode::CannotOpen: return "Cannot open {file}: {system}";
    case ReasonCode::NotAFileToOpen: return "Cannot open {file}: not a regular file";
    case ReasonCode::FolderNotFile: return "Cannot open {file}: a folder, not a file";
    case ReasonCode::CannotRead: return "Cannot read {file}: {system}";
    case ReasonCode::FileTooLong: return "Cannot read {file}: the file is longer than {limit}";
    case ReasonCode::CannotList: return "Cannot list {file}: {system}";
    case ReasonCode::Expected: return "{file}, line {line}: expected {expected}, found {found}";
    case ReasonCode::ExpectedEnd: return "{file}, line {line}: expected {expected}, found the end of the file";
    case ReasonCode::ValueTooLong:
        return "{file}, line {line}: expected {expected}, found a value longer than {limit} KiB";
    case ReasonCode::CannotWrite: return "Cannot write {file}: {system}";
    case ReasonCode::CannotWriteStep: return "Cannot write {file} ({step}): {system}";
    case ReasonCode::NotAFileToWrite: return "Cannot write {file}: not a regular file";
    // {marker} is filled with kTempMarker, so the sentence shows the same marker that the
    // temporary file names carry.
    case ReasonCode::TemporaryName:
        return "Cannot write {file}: the name has the form of the program's temporary files (a dot, a name, "
               "{marker} and six characters); choose another name";
    case ReasonCode::TemporaryNameOfLink:
        return "Cannot write {file}: it is a link to {found}, whose name has the form of the program's temporary "
               "files (a dot, a name, {marker} and six characters); choose another name";
    case ReasonCode::SharedLink:
        return "Cannot write {file}: {found} is another user's link in a folder shared by every user";
    case ReasonCode::TextTooLong: return "Cannot write {file}: a text of {found} bytes is longer than {limit} KiB";
    case ReasonCode::FileClosed: return "Cannot write {file}: the file is closed";
    }
    return "";
}

const char* EnglishForm(ValueForm form) {
    switch (form) {
    case ValueForm::None: return "";
    case ValueForm::String: return "a string";
    case ValueForm::ClosingQuote: return "the closing quote of a string";
    case ValueForm::Int16: return "a 16-bit integer";
    case ValueForm::Int32: return "a 32-bit integer";
    case ValueForm::Single: return "a single-precision value";
    case ValueForm::Double: return "a double-precision value";
    case ValueForm::Bool: return "#TRUE# or #FALSE#";
    case ValueForm::Any: return "a value";
    }
    return "";
}

const char* EnglishStep(WriteStep step) {
    switch (step) {
    case WriteStep::None: return "";
    case WriteStep::Write: return "write";
    case WriteStep::Flush: return "flush";
    case WriteStep::Close: return "close";
    case WriteStep::Rename: return "rename";
    }
    return "";
}

}  // namespace

std::string FillParts(std::string_view text,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> parts) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto open = text.find('{', at);
        const auto close = open == std::string_view::npos ? open : text.find('}', open);
        // When no '{' is left, or a '{' has no '}' after it, the rest is copied as it stands and
        // the scan ends.
        if (close == std::string_view::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        const std::string_view key = text.substr(open + 1, close - open - 1);
        const std::pair<std::string_view, std::string_view>* part = nullptr;
        // The loop does not stop at a match, so of two parts with one key the later one wins.
        for (const auto& p : parts)
            if (p.first == key) part = &p;
        // A key that no part names is kept with its braces, so "{x}" stays "{x}".
        out += part ? part->second : text.substr(open, close - open + 1);
        at = close + 1;
    }
    return out;
}

std::string ComposeReason(const Reason& r, const ReasonWording& wording) {
    const std::string line = std::to_string(r.line);
    // A form or step of None is never passed to the wording, and its placeholder becomes empty.
    const std::string expected = r.expected == ValueForm::None ? std::string() : wording.form(r.expected);
    const std::string step = r.step == WriteStep::None ? std::string() : wording.step(r.step);
    std::string text = FillParts(wording.sentence(r.code), {{"file", r.name},
                                                            {"line", line},
                                                            {"expected", expected},
                                                            {"found", r.found},
                                                            {"limit", r.limit},
                                                            {"system", r.system},
                                                            {"step", step},
                                                            {"marker", kTempMarker}});
    // A string without its closing quote swallows the lines up to the next
    // quote, and the failure shows up far below; the reason names where it
    // began.
    if (r.spanFirst != 0)
        text += FillParts(wording.span(),
                          {{"first", std::to_string(r.spanFirst)}, {"last", std::to_string(r.spanLast)}});
    return text;
}

// Built once, at the first call; each function wraps a static table text in a std::string, and the
// span text carries {first} and {last} for ComposeReason to fill.
const ReasonWording& EnglishWording() {
    static const ReasonWording english{
        [](ReasonCode c) { return std::string(EnglishSentence(c)); },
        [](ValueForm f) { return std::string(EnglishForm(f)); },
        [](WriteStep s) { return std::string(EnglishStep(s)); },
        [] { return std::string(" (after a string that begins on line {first} and ends on line {last})"); },
    };
    return english;
}

}  // namespace platform
