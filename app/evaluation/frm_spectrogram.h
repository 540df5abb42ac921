#pragma once
// The spectrogram window frmSpectrogram: one page of the recording's
// waterfall (spectrogram_page.h, spectrogram_drawing.h) beside a panel of
// commands: close, tracks per page, print, colour mode, the four tools
// (hand pans the page, spacing and depth drag a live preview, selection
// only answers) and the threshold knob. The bar above the page pages
// through the recording and switches the channel. Borderless and top-most;
// its title bar and three sizers move and size it through the outline
// window frmFrame. Loaded hidden at start-up, it lives until the exit.
#include <cstdint>

#include "app/evaluation/spectrogram_page.h"
#include "platform/forms/controls.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/registry.h"
#include "platform/forms/timer.h"

namespace evaluation {
struct SpectrogramSource;
}

class FrmSpectrogram : public platform::Form {
    Q_OBJECT
public:
    FrmSpectrogram();

    // Back to front: the background lies under everything else.
    platform::Image imBG{this};
    platform::PictureBox picTopBar{this};
    // Index 1 as the window was designed: the subtitle at the bar's right.
    platform::ControlArray<platform::Label> labTopBar{&picTopBar, 1, 1};
    platform::PictureBox picClose{this};
    platform::PictureBox picHideSG{this};
    platform::Label labPage{&picHideSG};
    // 0 next page, 1 previous page.
    platform::ControlArray<platform::PictureBox> picPg{&picHideSG, 0, 2};
    platform::Label labLR{&picHideSG};
    platform::Label labF{&picHideSG};
    platform::Label labFile{&picHideSG};
    platform::PictureBox picSG{this};
    platform::PictureBox picPanel{this};
    platform::Image imBGP{&picPanel};
    // Commands 0 close, 1 tracks per page, 3 print, 5 colour mode.
    platform::ControlArray<platform::Label> labS{&picPanel, 0, 6};
    // Tools 0 hand, 1 spacing, 2 depth, 3 selection.
    platform::ControlArray<platform::Image> imCursor{&picPanel, 0, 4};
    platform::Shape shCursor{&picPanel};
    platform::PictureBox picL100{&picPanel};
    platform::Line lineL100{&picL100};
    platform::PictureBox picL100Up{&picL100};
    platform::PictureBox picL100Down{&picL100};
    platform::Label labTr{&picPanel};
    platform::PictureBox picGCG{this};
    platform::PictureBox picPgBtnsSrc{this};
    platform::PictureBox picRSizer{this};
    platform::PictureBox picBSizer{this};
    platform::PictureBox picESizer{this};
    platform::Shape shMod{this};
    platform::Timer timDrawSG{this};

    // The view of the page model.
    evaluation::SpectrogramView View;
    bool HandToolOn = true, SpacingToolOn = false, DepthToolOn = false, SelectionToolOn = false;
    // Pointer when the button was last up (twips): shared by the title bar,
    // the sizers, the page pan and the spacing and depth drags.
    std::int32_t DragX = 0, DragY = 0;
    evaluation::RowDragAnchor SpacingAnchor, DepthAnchor;
    std::int32_t MinWindowWidth = 0, MinWindowHeight = 0;
    std::int32_t PageWidth = 0, PageHeight = 0;
    // The knob drag: pointer x (in the knob's track) and knob left at the press,
    // and the last threshold the drag stored.
    std::int32_t KnobPressX = 0, KnobPressLeft = 0;
    std::int16_t KnobLastThreshold = 0;
    bool KnobDragging = false;

    // Design sizes, twips unless named otherwise.
    static constexpr int kDesignWidth = 9105;
    static constexpr int kDesignHeight = 10110;
    static constexpr int kTitleBarHeight = 360;
    static constexpr int kPanelWidth = 1935;
    static constexpr int kMinWidthPx = 300;
    static constexpr int kMinHeightPx = 263;
    static constexpr int kDrawDelayMs = 250;

    // Timer event, also run by the window's activation and the page's release:
    // draws the whole page, kept.
    void timDrawSG_Timer();
    void printSG();
    void LayoutSpectrogram(bool resizePage);
    void PlaceFileLabel();
    void PlaceBarControls();
    void ResetHoverLook();
    void SelectTool(int n);
    // The frame around tool n and the page's pointer, without drawing.
    void MarkTool(int n);
    void UpdateChannelLabel();
    void UpdatePageLabel();
    // The panel's commands and the threshold caption within the panel, each
    // in the face its widest caption fits ("tracks per page: 3", the colour
    // command's two states); run when the language sets them.
    void FitPanelCaptions();
    // The page of the page model for picSG as it is now.
    evaluation::SpectrogramPage Page() const;
    int PageCount() const;
    // Frame and tracks on picSG in its current mode.
    void DrawPage();
    // Page 1 .. the page count of the loaded recording.
    void KeepPageInRange();
    void DrawPreview();
    // The page's title as the language routine gave it, drawn on the bar in
    // the current skin's title colour.
    void SetTitle(const QString& title);
    void PaintTitleBar();
    // Puts both knob faces at the stored knob place.
    void PlaceKnob(std::int16_t knobLeft);

    // Handlers.
    void labS_Click(int index);
    void picPg_Click(int index);
    void labLR_Click();
    void picClose_Click();
    void picSG_MouseDown(int button, int shift, double x, double y);
    void picSG_MouseMove(int button, int shift, double x, double y);
    void picSG_MouseUp(int button, int shift, double x, double y);
    // Knob events from either face or the track, x in the track's scale.
    void Knob_MouseDown(double trackX);
    void Knob_MouseMove(int button, double trackX);
    void Knob_MouseUp();
    // Moving and sizing: 0 title bar, 1 right sizer, 2 bottom sizer, 3 corner.
    void BeginMoveFrame(int handle, double x, double y);
    void MoveFrame(int handle, int button, double x, double y);
    void EndMoveFrame();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_MouseMove(int button, int shift, double x, double y) override;

private:
    evaluation::SpectrogramSource Source() const;
    void WireControls();
    void StyleControls();
    std::int32_t HomeTop() const;
    // The page label ends a little before the previous-page button.
    double PageLabelLeft() const;
    QString titleCaption_;
    // The page's logo, made from the main window's once that exists.
    mutable QImage logo_;
};

PLATFORM_FORM(FrmSpectrogram, frmSpectrogram)
