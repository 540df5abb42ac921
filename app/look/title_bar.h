#pragma once
// The title bars of the module panels and the evaluation windows, drawn in
// the current skin on whatever picture box the window gives.
#include <QString>

namespace platform {
class PictureBox;
}

namespace look {

// A title bar as the module panels and the evaluation windows draw it: a
// solid band of skin colour 2 from y = 1 px to 23 px and the title in white
// at (3 px, -1 px).
void DrawTitleBar(platform::PictureBox& bar, const QString& title);
// Only the title, on whatever the bar shows.
void PrintTitle(platform::PictureBox& bar, const QString& title);

}  // namespace look
