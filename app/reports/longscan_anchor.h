#pragma once
// The folder marker of the long scan: every save of a recording rewrites
// QZ-LongScan-anchor.qzs in the recording's folder, three quoted lines naming
// the product, the number of channel-data recordings in the folder and the
// file saved last. Nothing reads it back; the long scan's dialog lists these
// files so that picking one picks its folder.
#include <string>

#include "platform/filesys.h"

namespace reports {

inline constexpr const char* kLongScanAnchorName = "QZ-LongScan-anchor.qzs";

// The three lines as they are written, without quotes.
struct LongScanAnchorLines {
    std::string title;
    std::string count;
    std::string lastAdded;
};
LongScanAnchorLines LongScanAnchorText(int sessionCount, const std::string& lastAdded);

// Writes folder + "QZ-LongScan-anchor.qzs" (folder ends in a separator) whole
// or not at all. It returns normally either way and tells whether the marker
// was written; on a failure `reason` (when given) says why. It shows nothing:
// the save it belongs to says what became of the session and of the marker.
bool WriteLongScanAnchor(int sessionCount, const std::string& lastAdded, const std::string& folder,
                         std::string* reason = nullptr);
// The same in a folder already resolved: the save's own.
bool WriteLongScanAnchor(int sessionCount, const std::string& lastAdded, const platform::Folder& folder,
                         std::string* reason = nullptr);

}  // namespace reports
