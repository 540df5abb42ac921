#pragma once
// The session report window: shows and edits the session document, copies
// and pastes its texts through the program's own clipboard, clears it, locks
// it against edits and picks the subject's sex. It is moved by its top strip
// through a translucent ghost window, frmSRFrame, which shows where it will
// go until the button is released.
#include <cstdint>

#include "platform/forms/controls.h"
#include "platform/forms/registry.h"

namespace reports {

// Fore colours of the action labels: usable, dimmed.
inline constexpr std::uint32_t kReportActionActive = 0x404040;
inline constexpr std::uint32_t kReportActionDimmed = 0xA0A0A0;

}  // namespace reports

class FrmSRFrame : public platform::Form {
    Q_OBJECT
public:
    FrmSRFrame();

protected:
    void Form_Load() override;
    void Form_DblClick() override;
};

PLATFORM_FORM(FrmSRFrame, frmSRFrame)

class FrmReport : public platform::Form {
    Q_OBJECT
public:
    FrmReport();

    // Document items 0..11.
    platform::ControlArray<platform::TextBox> tbSD{this, 0, 12};
    // Captions: 0 "Session", 5 "Subject" and 10 "Results" head their
    // sections; the others name the box below or beside them.
    platform::ControlArray<platform::Label> labSD{this, 0, 14};
    platform::Label labTitle{this};
    // Sex: 0 male, 1 female; the mark shown is the choice.
    platform::ControlArray<platform::Label> labMF{this, 0, 2};
    platform::ControlArray<platform::Image> imMF{this, 0, 2};
    platform::Label labLockDoc{this};
    platform::Image imLockDoc{this};
    platform::Label labCopyDoc{this};
    platform::Label labPasteDoc{this};
    platform::Label labClrDoc{this};
    platform::Label LabClose{this};
    platform::Label labFN{this};

    // Mouse position over the background while no button is down (twips).
    std::int32_t GrabX = 0;
    std::int32_t GrabY = 0;

    void SetActionActive(platform::Label& label, bool active);
    // The file line: text 204 of the current language, ": " and the path of
    // the loaded recording (empty after the document is cleared). The path
    // is kept, so a language change captions the line again.
    void SetFileLine(const std::string& path);
    const std::string& FileLinePath() const { return fileLinePath_; }
    // The caption that names box tbSD(box): the title line's, or the label
    // beside or above the box.
    const platform::Label& BoxCaption(int box) const;
    bool ActionActive(const platform::Label& label) const { return label.ForeColor() == reports::kReportActionActive; }

    // The handlers, public so that other windows and tests can drive them.
    void tbSD_Change(int index);
    void labMF_Click(int index);
    void labCopyDoc_Click();
    void labPasteDoc_Click();
    void labClrDoc_Click();
    void labLockDoc_Click();
    void LabClose_Click();

    bool MovingByGhost() const { return moving_; }
    // Opened from the menu: the first opening centres it on the main window
    // (never over the menu bar at the screen's corner); later ones keep the
    // place the user moved it to. Captions are fitted to their places first.
    void OpenOver(const platform::Form& main);
    // The command row for its captions: a caption wider than its place (a
    // long language) takes a smaller face; should even the smallest not
    // fit, the command beside it moves along, and the lock command with its
    // mark moves left from the window's edge as far as the row leaves room.
    void FitActionCaptions();

protected:
    void Form_Load() override;
    void Form_MouseDown(int button, int shift, double x, double y) override;
    void Form_MouseMove(int button, int shift, double x, double y) override;
    void Form_MouseUp(int button, int shift, double x, double y) override;

private:
    bool inGrabStrip(double y) const;
    void markEdited();

    bool moving_ = false;
    bool placed_ = false;
    std::string fileLinePath_;
};

PLATFORM_FORM(FrmReport, frmReport)
