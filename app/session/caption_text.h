#pragma once
// The text of a caption in the current language.
#include <QString>

namespace session {

// Text n of the current language for a caption. Languages 17..30 ship with
// empty texts; a caption there takes the language-0 text instead of
// shrinking a menu label to nothing. The stored texts are left as they are.
QString CaptionText(int textNumber);

// The print system's name of a document: the program, what is printed
// (caption text `titleText`) and what it was printed from (a recording's or
// a folder's name), e.g. "Cortaviq Quick Scan - demo.zrd". A queue's job
// list tells the prints apart by it.
QString PrintJobName(int titleText, const QString& of);

}  // namespace session
