#include "app/reports/longscan_anchor.h"

#include <exception>

#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/session/recording_io.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/valuefile.h"

#include "app/shell/shell_entry.h"

LongScanAnchorLines LongScanAnchorText(int sessionCount, const std::string& lastAdded) {
    // A file name may hold characters that would break a one-line quoted
    // value: a quote ends the string, a control character ends the line.
    std::string name = lastAdded;
    for (char& c : name) {
        if (c == '"') c = '\'';
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return {"Cortaviq Long Scan", "Number of sessions in this folder: " + std::to_string(sessionCount),
            "Last added: " + name};
}

bool WriteLongScanAnchor(int sessionCount, const std::string& lastAdded, const std::string& folder) {
    const LongScanAnchorLines lines = LongScanAnchorText(sessionCount, lastAdded);
    const std::string path = platform::NativePath(folder + kLongScanAnchorName);
    std::string reason;
    try {
        platform::ValueWriter w(path);
        w.writeString(lines.title);
        w.writeString(lines.count);
        w.writeString(lines.lastAdded);
        w.commit();
        return true;
    } catch (const platform::Error& e) {
        if (e.number() == platform::ErrCancelled) return false;
        reason = e.what();
    } catch (const std::exception& e) {
        reason = e.what();
    }
    ShowMessageDetail(286, ReasonShown(reason, path), session::MsgOk);
    SetStatusText(Txt(467));
    return false;
}
