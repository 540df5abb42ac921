#pragma once
// What the language editor decides without its window: which rows of the
// item lists a selection may stop on, how the section buttons step, how an
// edited text becomes the bytes of its column, and whether applied edits
// still wait for a save.
//
// Texts stay the raw 8-bit bytes of the pack. The editor shows them decoded
// with their column's code page; a byte that code page leaves undefined shows
// as U+FFFD, and every such character left as it was goes back as the byte
// it came from, so an edit elsewhere in the text never loses it.
#include <optional>
#include <string>
#include <string_view>

namespace feedback {

// The character palette: 72 cells for the codes 184..255.
inline constexpr int kPaletteCells = 72;
inline constexpr int kPaletteFirstCode = 184;

// The row a selection of `row` ends on when it may not stop there: text 0
// (the title line) and the section markers are passed over, downwards.
// Rows past the last text stay where they are.
int EditableRow(int row);
// The row a step up from `row` ends on: the nearest row above it that a
// selection may stop on, or `row` itself when none lies above.
int EditableRowAbove(int row);

// The section counter after a press of "<" (delta -1) or ">" (+1), 0..9
// wrapping both ways.
int StepSection(int counter, int delta);
// The marker row of section `counter` (0..9).
int SectionMarkerRow(int counter);

// The result of turning an edited text into its column's bytes: the bytes,
// or the reason it cannot be stored.
struct EditedBytes {
    std::optional<std::string> bytes;
    std::string refusal;
};
// `edited` (UTF-8, as typed) becomes storable bytes of code page `charset`:
// a double quote becomes an apostrophe and each CR and LF a blank (the
// pack's own rule); each U+FFFD of the edited text, in order, stands for the
// next byte of `original` that the code page leaves undefined. A character
// the code page cannot write, or a U+FFFD with no such byte left, refuses
// the whole text with a message naming the character and the code page.
EditedBytes EditedTextToBytes(std::string_view original, std::string_view edited, int charset);

// The caption of palette cell k (1..72) in code page `charset`, UTF-8; empty
// where the code page leaves the code undefined (such a cell stays inert).
std::string PaletteCharacter(int cell, int charset);

// Asked when the editor closes or the program exits while applied texts
// wait for a save and some of them came after the last No: Yes saves the
// pack, No covers the edits made so far (a later apply asks again), Cancel
// stays. Returns true when the caller may go on: nothing to ask, No, or Yes
// with the pack written whole.
bool OfferToSaveLanguagePack();

// An apply that changed a text: the pack waits for a save, and the next Close
// or exit asks about it whatever was answered before.
void MarkLanguageEdited();

}  // namespace feedback
