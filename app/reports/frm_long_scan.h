#pragma once
// The long-scan window: the chart of one recordings folder with its small
// menu ("file", "menu", "print"), the series selection panel, the session
// under the pointer (its labels enlarged, an arrow at its place, a release
// hands its document to the session report), and moves and resizes through
// the outline window. Borderless and top-most; its height always follows its
// width times the page aspect, and the sizers stop it at the edges of the
// screen's available area.
#include <array>
#include <cstdint>

#include "app/reports/longscan_chart.h"
#include "platform/forms/controls.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/registry.h"
#include "platform/forms/timer.h"

class FrmLongScan : public platform::Form {
    Q_OBJECT
public:
    FrmLongScan();

    // Pixel sizes of the design.
    static constexpr int kPanelBaseWidthPx = 417;
    static constexpr int kMinWidthWithoutPanelPx = 300;
    static constexpr int kWindowMarginPx = 24;  // window width = panel width + this
    static constexpr int kTopBarPx = 24;
    static constexpr int kMenuStripPx = 20;
    static constexpr int kChartLeftPx = 10;
    static constexpr int kPanelHeightPx = 150;
    static constexpr int kPanelGrabStripPx = 18;
    static constexpr int kRedrawDelayMs = 250;

    platform::PictureBox picTopBar{this};
    platform::PictureBox picTopCover{this};
    platform::ControlArray<platform::Label> labLSMenu;
    platform::PictureBox picClose{this};
    platform::PictureBox picLS{this};
    platform::Image imArrow;
    platform::PictureBox picSelect{this};
    platform::ControlArray<platform::Label> labSel;
    platform::ControlArray<platform::Label> labStyle;  // element 13 only: "style"
    platform::Label labClose;
    platform::ControlArray<platform::Image> imSG;  // row marks 0..4
    platform::ControlArray<platform::Image> imG;   // cell marks 7·g + c
    platform::PictureBox picRSizer{this};
    platform::PictureBox picBSizer{this};
    platform::PictureBox picESizer{this};
    platform::Timer timDrawLS{this};
    platform::Image imBG{this};
    platform::Shape shMod{this};

    // Window state.
    reports::ChartSelection Chart;  // ActiveGroup, SeriesSelected, HoverPosition
    std::array<bool, reports::kLongScanGroups> PhiColumnsToggle{};  // per group
    std::array<bool, reports::kLongScanGroups> OctaveColumnsToggle{};
    bool SelfBalanceActive = false;
    int LastHoverPosition = 0;
    std::int32_t ChartWidth = 0, ChartHeight = 0;  // twips
    std::int32_t GrabX = 0, GrabY = 0;              // twips
    // Kept between drawings: backdrop, outline shade, the floor last drawn.
    reports::ChartMemory Memory;

    // The procedures of the window.
    void ClearSeriesSelection();
    void ResetLongScanHover();
    void SizeLongScanWindow();
    void LayoutLongScanWindow(bool resizeChart);
    int HitTestSession(double x, double y);
    void KeepSelectionPanelInside(bool fix);
    void ResetSelectionHover();
    void HideRowMarks(int g);
    void ShowRowMarks(int g);
    // The whole chart at the window's size; refused while printing.
    void DrawLongScan();
    // The chart cleared to its background and legend box.
    void ClearChart();
    // The chart drawn again as it shows now (whole or cleared), with the
    // texts of the current language.
    void RedrawChart();
    void printLongScan();
    // The title bar band in a colour, with text 200.
    void PaintTitleBar(std::uint32_t colour);
    // The menu labels in a row from 2 px on, 10 px apart, as wide as their captions.
    void PlaceMenuLabels();
    // The pictures and texts of the page as they stand now.
    reports::ChartPictures Pictures() const;

    // Handlers, public so that tests and other windows can reach them.
    void labLSMenu_Click(int index);
    void labSel_Click(int index);
    void picLS_MouseMove(int button, int shift, double x, double y);
    void picLS_MouseUp(int button, int shift, double x, double y);
    void picClose_Click();
    void labClose_Click();
    void timDrawLS_Timer();

    bool Printing() const { return printing_; }

protected:
    void Form_Load() override;

private:
    enum class Handle { TopBar, Right, Bottom, Corner };
    void wireMenu();
    void wireSelection();
    void wireHandles();
    void placeSelectionControls();
    void handleMove(Handle h, int button, double x, double y);
    void beginFrameDrag();
    void endFrameDrag(Handle h);
    void panelMove(int button, double x, double y);
    // The widest window, its height following, that stays inside the
    // screen's available area from the window's top-left corner (twips).
    double widestOnScreen() const;
    double px(int n) const;
    double py(int n) const;

    reports::ChartPictures basePictures_;
    bool printing_ = false;
    bool dragging_ = false;
    bool chartCleared_ = false;  // what picLS shows: the cleared chart
};

PLATFORM_FORM(FrmLongScan, frmLongScan)
