#pragma once
// What the language texts need of the progress report until its page is
// drawn.

struct ProgressReportEntryState {
    int TemplateDraws = 0;  // DrawProgressReportTemplate calls
    int PageDraws = 0;      // DrawProgressReport calls
};

inline ProgressReportEntryState ProgressReportEntry;

// Clears the progress-report page and prints its fixed captions in the
// current language.
void DrawProgressReportTemplate();
// Draws both slots' scores onto the page (shown or not).
void DrawProgressReport();
