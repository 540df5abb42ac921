#pragma once
// The quick-scan page on module panel 4 (frmMain.picQS): the command that
// computes or switches the scan, the redraws, the menu labels above the page,
// the pointer over it (info rows and the page drag) and the print.
#include <QImage>

#include <string>

namespace evaluation {

// Clears picQS and draws everything that does not depend on the scores;
// places the two menu labels at the right of picTopCover.
void DrawQuickScanPanel();
// The session changed: no scan of the one before stands. The score tables
// are emptied, the page is drawn without rows and the menu's first item
// offers the scan again.
void ShowSessionInQuickScanPanel();
// Caption of labQSMenu(index), index 0 or 1.
void SetQuickScanMenuCaption(int index, const std::string& caption);
std::string QuickScanMenuCaption(int index);
// The quick-scan command: the first use computes (message 284 for a
// recording under 15 seconds), later uses switch the channel; then the page
// is redrawn.
void RunQuickScan();
// Scores the selected channel and draws its seven rows on the page
// DrawQuickScanPanel has just drawn; the score tables stay as they are.
void RefreshQuickScan();

// Prints the page: message 284 without a quick scan; the printer dialog;
// the page drawn again at the printer's paper width and painted over the
// printable area. A cancel (32755) or 380 ends it silently, other failures
// show message 283 and status text 467. The panel is never touched.
void PrintQuickScan();
// The page as it is printed on paper of the given width in twips: drawn
// whole (static part and, with a quick scan shown, the rows) on a page
// picture of that width and PageAspect times its height.
QImage QuickScanPageImage(int paperWidthTwips);

// Attaches the handlers of the page, its menu labels and its hidden tuning
// bars once; the start-up and every draw of the panel make sure of it.
void InstallQuickScanPanel();
// The click on a menu label: 0 the command (pausing the replay first and
// making the loaded recording's slot the active one, unless sampling or the
// recording is under 5 seconds), 1 the print.
void QuickScanMenuClick(int index);

}  // namespace evaluation
