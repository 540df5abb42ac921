/*
 * Gives platform reasons their wording from the session's sentence table. Each reason code, value
 * form and write step maps to one Sentence. ReasonWordingIn bundles those lookups as the four
 * callbacks that platform::ComposeReason uses to build the text. ReasonIn takes table and language
 * as arguments. ReasonText uses the session's own, and for a caught exception can fall back to its
 * what() text.
 */
#include "app/session/reasons.h"

#include "app/session/state.h"

namespace session {

namespace {

// Each listed code has its own sentence; None breaks out to the fallback below, as would a value
// outside the enumerators.
Sentence SentenceOf(platform::ReasonCode code) {
    using platform::ReasonCode;
    switch (code) {
    case ReasonCode::None: break;
    case ReasonCode::CannotOpen: return Sentence::ReasonCannotOpen;
    case ReasonCode::NotAFileToOpen: return Sentence::ReasonNotAFileToOpen;
    case ReasonCode::FolderNotFile: return Sentence::ReasonFolderNotFile;
    case ReasonCode::CannotRead: return Sentence::ReasonCannotRead;
    case ReasonCode::FileTooLong: return Sentence::ReasonFileTooLong;
    case ReasonCode::CannotList: return Sentence::ReasonCannotList;
    case ReasonCode::Expected: return Sentence::ReasonExpected;
    case ReasonCode::ExpectedEnd: return Sentence::ReasonExpectedEnd;
    case ReasonCode::ValueTooLong: return Sentence::ReasonValueTooLong;
    case ReasonCode::CannotWrite: return Sentence::ReasonCannotWrite;
    case ReasonCode::CannotWriteStep: return Sentence::ReasonCannotWriteStep;
    case ReasonCode::NotAFileToWrite: return Sentence::ReasonNotAFileToWrite;
    case ReasonCode::TemporaryName: return Sentence::ReasonTemporaryName;
    case ReasonCode::TemporaryNameOfLink: return Sentence::ReasonTemporaryNameOfLink;
    case ReasonCode::SharedLink: return Sentence::ReasonSharedLink;
    case ReasonCode::TextTooLong: return Sentence::ReasonTextTooLong;
    case ReasonCode::FileClosed: return Sentence::ReasonFileClosed;
    }
    // The fallback for None. The wording callback tests for None first and gives it an empty text,
    // so this sentence never words it there.
    return Sentence::ReasonCannotOpen;
}

Sentence SentenceOf(platform::ValueForm form) {
    using platform::ValueForm;
    switch (form) {
    case ValueForm::None: break;
    case ValueForm::String: return Sentence::FormString;
    case ValueForm::ClosingQuote: return Sentence::FormClosingQuote;
    case ValueForm::Int16: return Sentence::FormInt16;
    case ValueForm::Int32: return Sentence::FormInt32;
    case ValueForm::Single: return Sentence::FormSingle;
    case ValueForm::Double: return Sentence::FormDouble;
    case ValueForm::Bool: return Sentence::FormBool;
    case ValueForm::Any: return Sentence::FormAny;
    }
    // A form with no sentence of its own (None) reads as any value.
    return Sentence::FormAny;
}

Sentence SentenceOf(platform::WriteStep step) {
    using platform::WriteStep;
    switch (step) {
    case WriteStep::None: break;
    case WriteStep::Write: return Sentence::StepWrite;
    case WriteStep::Flush: return Sentence::StepFlush;
    case WriteStep::Close: return Sentence::StepClose;
    case WriteStep::Rename: return Sentence::StepRename;
    }
    // Step None is worded as the write step.
    return Sentence::StepWrite;
}

}  // namespace

platform::ReasonWording ReasonWordingIn(const SentenceTable& table, int language) {
    // Captures the table by reference, and every callback below holds a copy of this lambda, so
    // the returned wording must not outlive the table.
    const auto in = [&table, language](Sentence s) { return SentenceIn(table, s, language); };
    // The callbacks come in the order ReasonWording declares its members: reason code (empty text
    // for None), value form, write step, and the one taking no argument, ReasonAfterSpan.
    return platform::ReasonWording{
        [in](platform::ReasonCode c) { return c == platform::ReasonCode::None ? std::string() : in(SentenceOf(c)); },
        [in](platform::ValueForm f) { return in(SentenceOf(f)); },
        [in](platform::WriteStep s) { return in(SentenceOf(s)); },
        [in] { return in(Sentence::ReasonAfterSpan); },
    };
}

std::string ReasonIn(const SentenceTable& table, const platform::Reason& reason, int language) {
    return platform::ComposeReason(reason, ReasonWordingIn(table, language));
}

std::string ReasonText(const platform::Reason& reason) {
    // Uses the session's sentence table and its current language index.
    return ReasonIn(Session.Sentences, reason, Session.LanguageIndex);
}

std::string ReasonText(const std::exception& e) {
    const auto* error = dynamic_cast<const platform::Error*>(&e);
    // An exception that is not a platform::Error, or one whose reason has no code, keeps its
    // what() text unchanged.
    if (!error || error->reason().code == platform::ReasonCode::None) return e.what();
    return ReasonText(error->reason());
}

std::string SentenceWith(Sentence sentence,
                         std::initializer_list<std::pair<std::string_view, std::string_view>> parts) {
    // SentenceText gives the sentence in the current language, and FillParts puts each named value
    // in its {name}, such as {file}.
    return platform::FillParts(SentenceText(sentence), parts);
}

}  // namespace session
