#pragma once
// The progress-report window: a borderless, top-most window that shows the
// report page (progress_page.h), lets the user pick a recording for each of
// the two sessions, name them, scroll the page, move and resize the window
// through the outline window, print the page and close the window.
//
// The page keeps its size whatever the window's: a narrower window shows its
// left part, and the printer always gets the whole page.
#include <QString>

#include <array>
#include <cstdint>

#include "app/reports/progress_page.h"
#include "platform/forms/controls.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/registry.h"

class FrmProgressReport : public platform::Form {
    Q_OBJECT
public:
    FrmProgressReport();

    platform::Image imBG{this};
    platform::PictureBox picPR{this};
    platform::PictureBox picCover{&picPR};
    platform::ControlArray<platform::Label> labSession{&picPR, 1, 2};
    platform::ControlArray<platform::TextBox> tbLabel{&picPR, 1, 2};
    platform::Label labPrint{&picPR};
    platform::Shape shMod{this};
    platform::PictureBox picTopBar{this};
    platform::ControlArray<platform::Label> labTopBar{&picTopBar, 1, 1};
    platform::PictureBox picClose{this};
    platform::PictureBox picBSizer{this};
    platform::PictureBox picRSizer{this};
    platform::PictureBox picESizer{this};

    // Twips.
    std::int32_t DragStartX = 0;
    std::int32_t DragStartY = 0;
    std::int32_t MinWindowWidth = 0;
    std::int32_t MinWindowHeight = 0;
    std::int32_t MaxWindowWidth = 0;
    std::int32_t MaxWindowHeight = 0;
    // The page's scale width at load.
    int ReportPageWidth = 0;

    // "[" text 240 "]" and "[" text 241 "]": no session, no name.
    static QString EmptySessionMark();
    static QString EmptyNameMark();
    // The slot's label names a recording.
    bool SlotHoldsSession(int slot) const;
    // Caption of labSession(slot), kept right-aligned at its design edge;
    // the label shows as much of its end as its room takes.
    void SetSessionCaption(int slot, const QString& caption);
    const QString& SessionCaption(int slot) const;

    reports::ProgressPage Page() { return {picPR, picCover, ReportPageWidth}; }
    // The page's data as the program holds it, with the slots whose label
    // names a recording.
    reports::ProgressPageData PageData() const;
    void DrawProgressReportTemplate();
    void DrawProgressReport();
    void RedrawProgressReport();
    // Empties both session labels and draws the bare page.
    void ResetProgressReport();
    // Both slots given up whole, as a change of language asks: labels, name
    // boxes, scores and the bare page. The document rows stay: the long scan
    // shares them, and an empty slot shows nothing of them.
    void EmptySessionSlots();
    void LayoutProgressReport();
    void ResetHoverLook();
    // The title bar in the skin's title colour with its title.
    void PaintTitleBar();

    // The session header band rebuilt for paper: the session captions with
    // their dates and the typed names printed on the page itself.
    void PreparePageForPaper();
    void PrintProgressReport();
    // Picks a recording for the slot and reads its header; the file's name,
    // or "" when the slot was not filled.
    QString BrowseSession();

    void labSession_Click(int index);
    void tbLabel_Change(int index);
    void tbLabel_DblClick(int index);
    void picClose_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireHandlers();
    void hover(int kind, int index);
    void picPR_MouseMove(int button, double y);
    void beginMoveFrame();
    void endMoveFrame();
    void sizerMove(int button, double x, double y, bool width, bool height);
    void redrawNamesAndHeaderLines();
    void showSessionCaption(int slot);
    std::array<QString, 3> sessionCaptions_;
    double pctX(double p) const { return p / 100.0 * ReportPageWidth; }
    double pctY(double p) const { return p / 100.0 * picPR.ScaleHeight(); }

    int titleHeight() const;
};

PLATFORM_FORM(FrmProgressReport, frmProgressReport)
