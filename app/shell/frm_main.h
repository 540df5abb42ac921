#pragma once
// The main window frmMain: the menu bar with the sampling buttons and the six
// menu labels, the five module panels with their title bars, sizers and
// title-bar buttons, and the program's timers; the owner-drawn faces are
// painted from the look's pictures. It has no frame of its own: the canvas
// holds it.
//
// Other parts of the program attach their handlers to these controls (the
// replay and sampling buttons, the panel drags, the replay timer); the
// panels' contents are created inside picModule(0..3) by the analysis code.
#include <QImage>

#include <cstdint>

#include "app/look/art.h"
#include "platform/forms/controls.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/registry.h"
#include "platform/forms/timer.h"

class FrmMain : public platform::Form {
    Q_OBJECT
public:
    FrmMain();

    // ---- menu bar ---------------------------------------------------------
    platform::PictureBox picTopBarMain;
    platform::PictureBox picStartSmp;  // in picTopBarMain
    platform::PictureBox picStopSmp;   // in picTopBarMain
    // 1 File, 2 Settings, 3 View, 4 Evaluate, 5 Help, 6 About.
    platform::ControlArray<platform::Label> labMainMenu;
    platform::Image imLink;  // hover bridge under the hovered label
    platform::Image imBG;    // background picture
    platform::Label labLoading;

    // ---- module panels 0..4 -----------------------------------------------
    // 0 input traces, 1 spectrum, 2 geometric coherence, 3 history, 4 quick scan.
    platform::ControlArray<platform::PictureBox> picModule;
    platform::ControlArray<platform::PictureBox> picTopBar;
    platform::ControlArray<platform::PictureBox> picCMAll;
    // Buttons of panel m: 3m close (right), 3m + 1 maximise/restore, 3m + 2 minimise (left).
    platform::ControlArray<platform::PictureBox> picCM;
    platform::ControlArray<platform::PictureBox> picESizer;  // corner
    platform::ControlArray<platform::PictureBox> picRSizer;  // right edge
    platform::ControlArray<platform::PictureBox> picBSizer;  // bottom edge
    platform::ControlArray<platform::Shape> shMod;           // panel borders
    platform::Image imHMove;                                 // carries the title bars' move pointer

    // ---- replay buttons, on the input panel's title bar -------------------
    platform::PictureBox picReplay;
    platform::PictureBox picStop;

    // ---- quick-scan panel (module 4) --------------------------------------
    platform::PictureBox picTopCover;
    platform::PictureBox picQS;
    platform::ControlArray<platform::Label> labQSMenu;  // 0 scan, 1 print
    platform::HScrollBar hsHB;    // hidden tuning value on picQS
    platform::HScrollBar hsGCEM;  // hidden tuning value on picQS

    // ---- empirical-suite overlay ------------------------------------------
    platform::PictureBox picQZES;
    platform::PictureBox picCloseES;
    platform::PictureBox picESPlay;
    platform::ControlArray<platform::PictureBox> picNote;  // 0, 1
    platform::PictureBox picClickMap;
    platform::ControlArray<platform::Label> labESAv;      // 0..3
    platform::ControlArray<platform::Label> labESResult;  // 0..3

    // The faces above are painted from the look's pictures (look::Art); the
    // quick-scan panel's ground, the same whichever skin is shown, is drawn
    // for this window alone.
    const QImage& QuickScanGround();

    // ---- layout files -------------------------------------------------------
    platform::FileListBox fileList;  // hidden list of the config folder's layouts

    // ---- timers ------------------------------------------------------------
    platform::Timer timReplay;           // the replay loop; disabled at start
    platform::Timer timProcess;          // sampling session, 20 ms; disabled at start
    platform::Timer timStop;             // end of a sampling session, 1000 ms; nothing starts it
    platform::Timer timLoadingProgress;  // 250 ms, from creation until the first paint
    platform::Timer timStartUp;          // 100 ms after the splash
    platform::Timer timShowModules;      // 2000 ms after timStartUp
    platform::Timer timPrintFirst;       // 618 ms after timShowModules

    // ---- design sizes (pixels) --------------------------------------------
    static constexpr int kTopBarPx = 34;
    static constexpr int kSampleButtonPx = look::kSampleButtonPx;
    static constexpr int kPanelTitlePx = look::kPanelTitlePx;
    static constexpr int kPanelButtonPx = look::kPanelButtonPx;
    static constexpr int kPanelButtonGapPx = 2;
    static constexpr int kReplayButtonWPx = look::kReplayButtonWPx, kReplayButtonHPx = look::kReplayButtonHPx;
    static constexpr int kCornerSizerPx = 14;
    static constexpr int kSuiteButtonPx = look::kSuiteButtonPx;
    static constexpr int kEdgeSizerLongPx = 40, kEdgeSizerShortPx = 7;
    static constexpr std::uint32_t kTopBarRest = 0xA1A1A9;
    static constexpr std::uint32_t kMenuLabelRest = 0xB4B4B6;

    // Handlers of this window's own behaviour.
    void picTopBarMain_MouseMove(int button, int shift, double x, double y);
    void picTopBarMain_MouseUp(int button, int shift, double x, double y);
    void labMainMenu_MouseMove(int index);
    void labMainMenu_Click(int index);
    void timLoadingProgress_Tick();
    void timStartUp_Tick();
    void timShowModules_Tick();
    void timPrintFirst_Tick();

    // Places the title bar, button holder, sizers and border of panel m for
    // the panel's current size.
    void LayoutModuleFrame(int module);
    // Puts the panels at the layout in effect (geometry and visibility are
    // applied, shown only once timShowModules has run).
    void PlaceModulesFromLayout();

protected:
    void Form_MouseMove(int button, int shift, double x, double y) override;

public:
    // The start-up has shown the panels (timShowModules ran).
    bool ModulesRevealed() const { return modulesRevealed_; }

private:
    void BuildModules();
    bool modulesRevealed_ = false;
    QImage quickScanGround_;
};

PLATFORM_FORM(FrmMain, frmMain)

namespace shell {

// Moves the File, Settings, View and Evaluate drop-downs under their labels.
void PlaceDropDownMenus();

}  // namespace shell
