#include "app/reports/longscan_anchor.h"

#include <exception>

#include "app/session/reasons.h"
#include "platform/valuefile.h"

namespace reports {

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

namespace {

// The marker's name is the program's own, in every folder a session is
// saved into: a link found there is no user's choice (in a shared folder it
// may be another user's), so it is replaced as a file would be, and the file
// it names stays as it was.
platform::AtomicWriteOptions MarkerOptions() {
    platform::AtomicWriteOptions options;
    options.replaceLink = true;
    return options;
}

template <typename OpenWriter>
bool WriteMarker(int sessionCount, const std::string& lastAdded, std::string* reason, OpenWriter open) {
    const LongScanAnchorLines lines = LongScanAnchorText(sessionCount, lastAdded);
    try {
        platform::ValueWriter w = open();
        w.writeString(lines.title);
        w.writeString(lines.count);
        w.writeString(lines.lastAdded);
        w.commit();
        return true;
    } catch (const std::exception& e) {
        if (reason) *reason = session::ReasonText(e);
    }
    return false;
}

}  // namespace

bool WriteLongScanAnchor(int sessionCount, const std::string& lastAdded, const std::string& folder,
                         std::string* reason) {
    return WriteMarker(sessionCount, lastAdded, reason,
                       [&] { return platform::ValueWriter(folder + kLongScanAnchorName, MarkerOptions()); });
}

bool WriteLongScanAnchor(int sessionCount, const std::string& lastAdded, const platform::Folder& folder,
                         std::string* reason) {
    return WriteMarker(sessionCount, lastAdded, reason,
                       [&] { return platform::ValueWriter(folder, kLongScanAnchorName, MarkerOptions()); });
}

}  // namespace reports
