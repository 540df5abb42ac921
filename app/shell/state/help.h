#pragma once
// The help window's state: the page it shows or is to show, which of the
// two helps is up, the session-reference anchor and its rectangle. Plain
// data; the window is in app/shell/help_viewer.h.
#include <cstdint>
#include <string>

struct HelpState {
    std::string HelpUrl;        // what the window shows when it loads: a base page, maybe with "#anchor"
    std::string LastHelpBase;   // the base page opened last
    bool UserGuideShown = false;
    bool SessionRefHelpShown = false;
    std::string ShownHelpAnchor = "nothing";  // the session-reference anchor on show
    // The window's rectangle, twips; 32 bits, so wide and second screens fit.
    std::int32_t HelpLeft = 0, HelpTop = 0, HelpWidth = 0, HelpHeight = 0;
    bool operator==(const HelpState&) const = default;
};

inline HelpState Help;
