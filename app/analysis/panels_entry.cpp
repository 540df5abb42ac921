#include "app/analysis/panels_entry.h"

// The panels' contents come with the panel drawing; until then the module
// frames stay empty.
namespace analysis {

void CreatePanelControls(platform::PictureBox&, platform::PictureBox&, platform::PictureBox&,
                         platform::PictureBox&) {}

void LayoutModuleContents(int, bool) {}

void DrawFrequencyScale(int) {}

std::vector<DisplayBox> ModuleDisplayBoxes(int) { return {}; }

HemisphereLabelSet HemisphereLabels() { return {}; }

void RedrawInputTraceBuffers() {}

}  // namespace analysis
