#include "app/reports/document_window.h"

#include <algorithm>

#include "app/reports/frm_report.h"
#include "app/session/reasons.h"
#include "app/session/sentences.h"
#include "app/session/session_document.h"
#include "platform/codepage.h"

namespace reports {

namespace {

// A message the user can still read when a box holds a whole script the
// code page lacks: the rest are counted, not named.
constexpr std::size_t kMaxCharactersNamed = 32;

QString BoxTextOf(const std::string& item) { return QString::fromStdString(session::DocumentTextShown(item)); }

std::string ItemOf(const QString& boxText) { return session::DocumentItemOf(boxText.toStdString()); }

// What the decoding of the document's bytes gives for a byte the code page
// has no character for.
constexpr const char* kUndecodable = "\xEF\xBF\xBD";

// A character the user could not see in the message (a space, a control
// character) is named by its code.
std::string Shown(const std::string& character) {
    const QString c = QString::fromStdString(character);
    const char32_t code = c.isEmpty() ? 0 : c.toUcs4().value(0);
    if (QChar::isPrint(code) && !QChar::isSpace(code)) return character;
    return QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper().toStdString();
}

}  // namespace

std::string UnwritableDocumentTexts() {
    FrmReport& f = frmReport();
    std::string lines;
    bool foreign = false;
    for (int i = 0; i < session::kDocumentBoxes; ++i) {
        const std::vector<std::string> refused = session::UnwritableDocumentCharacters(f.tbSD(i).Text().toStdString());
        if (refused.empty()) continue;
        std::string caption = f.BoxCaption(i).Caption().trimmed().toStdString();
        if (!caption.empty() && caption.back() == ':') caption.pop_back();
        lines += "\n" + caption + ":";
        const std::size_t named = std::min(refused.size(), kMaxCharactersNamed);
        for (std::size_t k = 0; k < named; ++k) lines += " " + Shown(refused[k]);
        if (named < refused.size())
            lines += " " + session::SentenceWith(session::Sentence::MoreUnwritableCharacters,
                                                 {{"count", std::to_string(refused.size() - named)}});
        foreign = foreign || std::find(refused.begin(), refused.end(), kUndecodable) != refused.end();
    }
    if (lines.empty()) return {};
    std::string refusal = session::SentenceText(session::Sentence::DocumentTextsUnwritable) + lines + "\n" +
                          platform::CodePageName(platform::LocaleCharset());
    // A byte the file held that this code page has no character for stands
    // as the replacement character: the text came so, and only retyping it
    // mends it, for which a document locked by its file must be unlocked.
    if (foreign) {
        refusal += "\n" + session::SentenceWith(session::Sentence::DocumentTextsFromAnotherCodePage,
                                                {{"mark", kUndecodable}});
        if (Document.DocumentLocked) refusal += " " + session::SentenceText(session::Sentence::DocumentLockedToRetype);
    }
    return refusal;
}

void StoreSessionDocument() {
    FrmReport& f = frmReport();
    session::DocumentRecord& doc = Document.SessionDocument;
    for (int i = 0; i < session::kDocumentBoxes; ++i) doc[static_cast<std::size_t>(i)] = session::DocumentSafeText(ItemOf(f.tbSD(i).Text()));
    doc[session::kDocumentLockItem] = Document.DocumentLocked ? "1" : "0";
    doc[session::kDocumentSexItem] = f.imMF(0).Visible() ? "1" : "0";
}

void ShowSessionDocument() {
    FrmReport& f = frmReport();
    for (int i = 0; i < session::kDocumentBoxes; ++i) f.tbSD(i).SetText(BoxTextOf(Document.SessionDocument[static_cast<std::size_t>(i)]));
    if (Document.DocumentLockFromFile) {
        const bool locked = Document.SessionDocument[session::kDocumentLockItem] == "1";
        Document.DocumentLocked = locked;
        f.imLockDoc.SetVisible(locked);
        // The boxes' change handlers brightened the commands before the lock
        // was known; a locked document offers neither clear nor paste.
        if (locked) {
            f.SetActionActive(f.labClrDoc, false);
            f.SetActionActive(f.labPasteDoc, false);
        }
    }
    const bool male = Document.SessionDocument[session::kDocumentSexItem] == "1";
    f.imMF(0).SetVisible(male);
    f.imMF(1).SetVisible(!male);
}

void ClearSessionDocument() {
    FrmReport& f = frmReport();
    // Unlock first: a locked box would put its stored text back.
    Document.DocumentLocked = false;
    for (int i = 0; i < session::kDocumentBoxes; ++i) f.tbSD(i).SetText(QString());
    f.imLockDoc.SetVisible(false);
    Document.SessionDocument[session::kDocumentLockItem] = "0";
    f.SetActionActive(f.labClrDoc, false);
    f.SetActionActive(f.labCopyDoc, false);
    f.imMF(0).SetVisible(true);
    f.imMF(1).SetVisible(false);
    Document.SessionDocument[session::kDocumentSexItem] = "1";
    f.SetFileLine({});
    Document.DocumentCleared = true;
    Document.DocumentJustPasted = false;
    Document.DocumentLockFromFile = false;
    StoreSessionDocument();
}

}  // namespace reports
