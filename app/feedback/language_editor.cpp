/*
 * Helpers for editing language texts: row stepping that skips row 0 and section markers,
 * wrap-around section counting, turning edited UTF-8 text back into code-page bytes, the character
 * palette, and tracking unsaved edits. EditedTextToBytes gives back each byte the code page leaves
 * undefined in place of the U+FFFD characters that stood for it in the edited text.
 * MarkLanguageEdited and OfferToSaveLanguagePack share two flags in Feedback: an edit raises the
 * unsaved flag and clears an earlier "No", and the offer asks only while the edits are unsaved and
 * not declined.
 */
#include "app/feedback/language_editor.h"

#include <vector>

#include "app/feedback/state.h"
#include "app/session/language_pack.h"
#include "app/session/language_table.h"
#include "app/session/message_box.h"
#include "app/session/sentences.h"
#include "platform/codepage.h"

namespace feedback {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
constexpr int kSectionCount = static_cast<int>(session::kLanguageSections.size());

// The bytes of `original` that its code page leaves undefined, in order:
// they are what its U+FFFD characters stand for.
std::vector<char> UndefinedBytes(std::string_view original, int charset) {
    std::vector<char> bytes;
    // Only bytes from 0x80 up are tested, each decoded alone. A byte whose decoding is U+FFFD is
    // kept, once per occurrence, in order.
    for (char c : original)
        if (static_cast<unsigned char>(c) >= 0x80 && platform::DecodeCodePage(std::string_view(&c, 1), charset) == kReplacement)
            bytes.push_back(c);
    return bytes;
}

std::string Refusal(const std::string& character, int charset) {
    return "The character \"" + character + "\" cannot be written in code page " + platform::CodePageName(charset) +
           ": the text was not applied.";
}

}  // namespace

int EditableRow(int row) {
    // Rows outside 0 to kMaxLangText come back unchanged.
    if (row < 0 || row > session::kMaxLangText) return row;
    while (row < session::kMaxLangText && (row == 0 || session::IsSectionMarker(row))) ++row;
    return row;
}

int EditableRowAbove(int row) {
    if (row < 0 || row > session::kMaxLangText) return row;
    // The nearest row above that EditableRow leaves as it is. With none above, the row itself
    // comes back.
    for (int above = row - 1; above >= 0; --above)
        if (EditableRow(above) == above) return above;
    return row;
}

int StepSection(int counter, int delta) {
    // The second modulo keeps negative steps in range: with 5 sections, counter 0 and delta -1
    // give 4.
    return ((counter + delta) % kSectionCount + kSectionCount) % kSectionCount;
}

int SectionMarkerRow(int counter) {
    return session::kLanguageSections[static_cast<std::size_t>(StepSection(counter, 0))].first;
}

EditedBytes EditedTextToBytes(std::string_view original, std::string_view edited, int charset) {
    const std::vector<char> kept = UndefinedBytes(original, charset);
    std::size_t nextKept = 0;
    std::string bytes;
    std::size_t from = 0;
    // The edited text is split at each U+FFFD. Each piece is encoded, and each U+FFFD takes the
    // next undefined byte of the original. A trailing U+FFFD ends with an empty last piece.
    while (from <= edited.size()) {
        const std::size_t at = edited.find(kReplacement, from);
        const std::string_view piece = edited.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
        std::string refused;
        const std::optional<std::string> encoded = platform::EncodeCodePageChecked(piece, charset, &refused);
        if (!encoded) return {std::nullopt, Refusal(refused, charset)};
        bytes += *encoded;
        if (at == std::string_view::npos) break;
        // More U+FFFD than undefined bytes is refused. Fewer leave the remaining bytes out.
        if (nextKept == kept.size()) return {std::nullopt, Refusal(std::string(kReplacement), charset)};
        bytes += kept[nextKept++];
        from = at + kReplacement.size();
    }
    return {session::StorableLangText(std::move(bytes)), {}};
}

std::string PaletteCharacter(int cell, int charset) {
    // Cells 1 to kPaletteCells stand for consecutive codes from kPaletteFirstCode. A code the page
    // leaves undefined gives an empty string.
    if (cell < 1 || cell > kPaletteCells) return {};
    const char code = static_cast<char>(kPaletteFirstCode + cell - 1);
    std::string shown = platform::DecodeCodePage(std::string_view(&code, 1), charset);
    return shown == kReplacement ? std::string() : shown;
}

bool OfferToSaveLanguagePack() {
    // True means the caller may go on. Cancel and a failed save stop it. No also goes on, and the
    // question is not asked again until the next edit.
    if (!Feedback.LanguageEditsUnsaved || Feedback.LanguageQuestionDeclined) return true;
    const int answer = session::ShowMessageText(session::SentenceText(session::Sentence::UnsavedLanguagePack),
                                       session::MsgYes | session::MsgNo | session::MsgCancel);
    if (answer == session::MsgCancel) return false;
    if (answer == session::MsgNo) {
        Feedback.LanguageQuestionDeclined = true;
        return true;
    }
    if (!session::SaveLanguagePack()) return false;
    Feedback.LanguageEditsUnsaved = false;
    return true;
}

void MarkLanguageEdited() {
    Feedback.LanguageEditsUnsaved = true;
    Feedback.LanguageQuestionDeclined = false;
}

}  // namespace feedback
