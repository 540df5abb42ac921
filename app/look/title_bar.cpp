#include "app/look/title_bar.h"

#include <algorithm>

#include "app/look/state.h"
#include "platform/forms/picturebox.h"
#include "platform/numbers.h"

namespace look {

// The title starts 3 px in from the left and 1 px above the box's top, in white, over whatever the
// box already shows.
void PrintTitle(platform::PictureBox& bar, const QString& title) {
    bar.SetCurrentX(platform::PixelsToTwipsX(3));
    bar.SetCurrentY(-platform::PixelsToTwipsY(1));
    bar.SetForeColor(0xFFFFFF);
    bar.Print(title);
}

// Draws the title band in the current skin's colour 2, with the skin clamped to 0..4, then prints
// the title over it.
void DrawTitleBar(platform::PictureBox& bar, const QString& title) {
    const std::uint32_t colour =
        Look.SkinTable[static_cast<std::size_t>(std::clamp<int>(Look.SkinIndex, 0, 4))].Color[look::kSkinTitleBar];
    // Fore and fill colours are set to the same value, so the box's outline and its inside form
    // one flat band.
    bar.SetForeColor(colour);
    bar.SetFillColor(colour);
    bar.SetFillStyle(platform::FillSolid);
    bar.Line(0, platform::PixelsToTwipsY(1), bar.ScaleWidth(), platform::PixelsToTwipsY(23), std::nullopt,
             platform::LineShape::FilledBox);
    PrintTitle(bar, title);
}

}  // namespace look
