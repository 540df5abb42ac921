#pragma once
// The progress report's page as the language texts and the settings window
// use it; both load the report window the first time.

// Clears the progress-report page and prints its fixed captions in the
// current language.
void DrawProgressReportTemplate();
// Draws both slots' scores onto the page (shown or not).
void DrawProgressReport();
