#pragma once
// The empirical-suite update that ends every drawing of the channel-A
// coherence panel.

// Rebuilds the templates, scores CurrentSecond unless the second was picked
// by a trace drag, redraws the overlay (shown or not) and yields once to
// pending window events. An update that arrives during that yield is dropped:
// the running one already draws the newest state.
void UpdateEmpiricalSuite();
