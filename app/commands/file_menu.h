#pragma once
// The File drop-down menu frmFileMenu: load session, save session, load
// layout, save layout and exit (items labM(1..5)).
#include "platform/forms/controls.h"
#include "platform/forms/registry.h"

class FrmFileMenu : public platform::Form {
    Q_OBJECT
public:
    FrmFileMenu();

    platform::ControlArray<platform::Label> labM;
    // Shift alone was held at the last pointer move over an item: the save
    // item then writes a demo recording with the per-second vectors.
    bool ShiftHeld = false;

    // Item fore colours at rest and under the pointer.
    static constexpr std::uint32_t kItemIdle = 0xA0A0A0;
    static constexpr std::uint32_t kItemHover = 0x000000;

protected:
    void Form_Load() override;
    void Form_MouseMove(int button, int shift, double x, double y) override;

private:
    void labM_MouseMove(int index, int shift);
    void labM_Click(int index);
};

PLATFORM_FORM(FrmFileMenu, frmFileMenu)
