#pragma once
// The Evaluate drop-down: six items that open and close the evaluation
// views, each with a tick; with a modifier held at the last move over the
// first item, it opens the calibration window instead.
#include "platform/forms/controls.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/registry.h"

class FrmToolsMenu : public platform::Form {
    Q_OBJECT
public:
    FrmToolsMenu();

    platform::ControlArray<platform::Label> labM;
    platform::ControlArray<platform::PictureBox> picBox;  // the boxes under the ticks
    platform::ControlArray<platform::Image> imOK;
    // Shift 1, Ctrl 2, Alt 4 at the last pointer move over an item.
    int ShiftAtLastMove = 0;

    static constexpr std::uint32_t kItemIdle = 0xA0A0A0;

    void ResetMenuColours();
    // The drop-down's width from the captions of items 0 to 4, as the
    // language sets them: the widest and a margin for the ticks, at least
    // 140 px. Item 5 does not widen it; where its caption is longer, its
    // face steps down until it ends before the edge.
    void FitToCaptions();
    // Tick images from the ticks' values (shell::EvaluateTickShown).
    void SyncTicks();

protected:
    void Form_Load() override;
    // The views may have opened or closed while the menu was hidden.
    void showEvent(QShowEvent* event) override;
    void Form_MouseMove(int button, int shift, double x, double y) override;

private:
    void labM_MouseMove(int i, int shift);
    void labM_Click(int i);
};

PLATFORM_FORM(FrmToolsMenu, frmToolsMenu)

namespace shell {

// The click on item i (0..5), as the menu runs it.
void EvaluateMenuItem(int i, int shiftAtLastMove);

}  // namespace shell
