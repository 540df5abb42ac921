/*
 * Forwards drawing of the progress-report page's template and scores to the frmProgressReport
 * window.
 */
#include "app/reports/progress_report_entry.h"

#include "app/reports/frm_progress_report.h"

void DrawProgressReportTemplate() { frmProgressReport().DrawProgressReportTemplate(); }

void DrawProgressReport() { frmProgressReport().DrawProgressReport(); }
