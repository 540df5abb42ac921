/*
 * Sets up the outline window: kept off the taskbar, translucent once loaded, with a white border
 * shape refitted to its client area on each resize; a double-click hides it.
 */
#include "app/shell/frm_frame.h"

FrmFrame::FrmFrame() : shBorder(this) {
    SetShowInTaskbar(false);
    SetBackColor(kBackColor);
    shBorder.SetBorderColor(0xFFFFFF);
    shBorder.SetBorderWidth(kBorderPx);
    shBorder.SetBorderStyle(1);
    shBorder.SetBackStyle(0);
    Move(0, 0, 2400, 1200);
}

void FrmFrame::Form_Load() { SetAlpha(kAlpha); }

void FrmFrame::FitBorder() { shBorder.Move(0, 0, ScaleWidth(), ScaleHeight()); }

void FrmFrame::Form_Resize() { FitBorder(); }

void FrmFrame::Form_DblClick() { Hide(); }
