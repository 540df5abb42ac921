#include "app/look/frm_frame.h"

FrmFrame::FrmFrame() : shBorder(this) {
    SetShowInTaskbar(false);
    SetBackColor(kBackColor);
    shBorder.SetBorderColor(0xFFFFFF);
    shBorder.SetBorderWidth(kBorderPx);
    shBorder.SetBorderStyle(1);
    shBorder.SetBackStyle(0);
    Move(0, 0, 2400, 1200);
}

void FrmFrame::Form_Load() {
    SetAlpha(kAlpha);
    // Without a compositor the translucent block would hide what is being
    // dragged; the ring shows the outline's border only.
    SetRingFallback(kBorderPx);
    // Shown and moved at every pointer move, it must never take the focus
    // or be raised again; above everything while it shows.
    SetPassive(true);
    SetTopMost(true);
}

void FrmFrame::FitBorder() { shBorder.Move(0, 0, ScaleWidth(), ScaleHeight()); }

void FrmFrame::Form_Resize() { FitBorder(); }

void FrmFrame::Form_DblClick() { Hide(); }
