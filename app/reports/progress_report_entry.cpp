#include "app/reports/progress_report_entry.h"

void DrawProgressReportTemplate() { ++ProgressReportEntry.TemplateDraws; }

void DrawProgressReport() { ++ProgressReportEntry.PageDraws; }
