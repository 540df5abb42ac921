#pragma once
// The text of a caption in the current language.
#include <QString>

namespace session {

// Text n of the current language for a caption. Languages 17..30 ship with
// empty texts; a caption there takes the language-0 text instead of
// shrinking a menu label to nothing. The stored texts are left as they are.
QString CaptionText(int textNumber);

}  // namespace session
