#pragma once
// Loading a long scan: the user picks a folder's marker file, and the
// headers of the folder's channel-data recordings become the session set.
#include <string>

namespace reports {

// Asks for a marker file (*.qzs) and loads its folder's sessions. Returns the
// picked file's name, or "" when nothing was loaded: refused (sampling, a
// load or save running, the save question cancelled), the dialog cancelled,
// or no marker in the folder (then the set is emptied and a message says
// so). The loaded recording is cleared once the marker is found, so nothing
// of it can be saved afterwards as zeros. A file that cannot be read ends
// the reading with message 285 and its reason; the sessions read before it
// make the set. Never runs inside itself.
std::string LoadLongScan();

// True while LoadLongScan runs (it yields in its questions and dialog).
bool LongScanLoading();

}  // namespace reports
