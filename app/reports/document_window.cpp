#include "app/reports/document_window.h"

#include "app/reports/frm_report.h"
#include "app/session/session_document.h"
#include "platform/codepage.h"

namespace reports {

namespace {

// Document texts are 8-bit Western text in the file and in the record; the
// boxes show them decoded.
QString BoxTextOf(const std::string& item) {
    return QString::fromStdString(platform::DecodeCodePage(item, 0));
}

std::string ItemOf(const QString& boxText) { return platform::EncodeCodePage(boxText.toStdString(), 0); }

}  // namespace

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
