/*
 * Applies the current skin to windows owned by other modules; each step first asks that window's
 * slot whether it is loaded, and skips windows that are not.
 */
#include "app/shell/other_windows_faces.h"

#include "app/evaluation/frm_spectrogram.h"
#include "app/feedback/frm_settings.h"
#include "app/look/art.h"
#include "app/look/state.h"
#include "app/reports/frm_long_scan.h"
#include "app/reports/frm_progress_report.h"
#include "platform/forms/sprite.h"

namespace shell {

void PaintOtherWindowsRestFaces() {
    if (frmSpectrogramSlot().Loaded())
        platform::PaintSpriteTile(frmSpectrogram().picClose, look::Art(look::ArtKind::PanelButtons, Look.SkinIndex), 1);
    if (frmSettingsSlot().Loaded()) frmSettings().PaintRestFaces();
}

void SetOtherWindowsTitleBarColour(std::uint32_t colour) {
    // The long-scan window takes the colour as an argument, while the other two windows get it as
    // their top bar's back colour.
    if (frmLongScanSlot().Loaded()) frmLongScan().PaintTitleBar(colour);
    if (frmProgressReportSlot().Loaded()) {
        FrmProgressReport& report = frmProgressReport();
        // The colour is set first so that PaintTitleBar repaints with it.
        report.picTopBar.SetBackColor(colour);
        report.PaintTitleBar();
    }
    if (frmSpectrogramSlot().Loaded()) {
        FrmSpectrogram& f = frmSpectrogram();
        f.picTopBar.SetBackColor(colour);
        f.PaintTitleBar();
    }
}

}  // namespace shell
