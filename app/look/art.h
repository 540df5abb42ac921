#pragma once
// The look's pictures as the windows use them: each drawn from the skin
// colours on its first use and kept, so that every window shows the same
// strip and a skin nobody shows is never drawn. Nothing is drawn before the
// start-up has stored the skin colours: until then a picture is empty, and
// a face painted from it keeps its look. A picture drawn from colours that
// have changed since is drawn again; look::ResetLookState() drops them all.
#include "platform/forms/picture_surface.h"

namespace look {

// The design sizes of the pictures, in pixels.
inline constexpr int kSampleButtonPx = 26;
inline constexpr int kReplayButtonWPx = 24, kReplayButtonHPx = 19;
inline constexpr int kPanelButtonPx = 17;
inline constexpr int kPanelTitlePx = 23;
inline constexpr int kSuiteButtonPx = 28;
// The input panel's title picture must cover the widest title bar.
inline constexpr int kTitleStripWidthPx = 4096;
inline constexpr int kModuleArtPx = 256;

enum class ArtKind {
    // One per skin.
    SampleButtons,     // SampleButtonsStrip
    ReplayButtons,     // ReplayButtonsStrip
    PanelButtons,      // PanelButtonsStrip
    ModuleBackground,  // ModuleBackground
    InputTitle,        // InputTitle
    // The same in every skin.
    NoteButtons,  // NoteStrip
    PlayButton,   // PlayStrip
    SmallClose,   // SmallCloseStrip
    ApplyButton,  // ApplyStrip
    HistogramBarGroup0,
    HistogramBarGroup1,
    HistogramBarGroup2,
    Logo,
};

// The picture of `kind` in `skin` (0..4; kept inside it), as the strip of
// PaintSpriteTile. A kind that is the same in every skin ignores the skin.
const platform::PictureSurface& Art(ArtKind kind, int skin = 0);
// Whether that picture is drawn and still matches the skin colours.
bool ArtDrawn(ArtKind kind, int skin = 0);
// Forgets every picture (the look's reset does it).
void ClearArt();

}  // namespace look
