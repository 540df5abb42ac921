// Which panels a layout brings in front, on the value-keeping host: the
// cases the started program's tests do not reach, where a panel stays
// behind although its title bar is covered, or comes forward although part
// of the bar lies outside the window or in view.
#include "app/shell/panel_stack.h"
#include "replay/replay_env.h"

namespace {

using replay_test::ReplayEnv;
using shell::TwipsRectF;

// The value-keeping host's main window for its default canvas, 15000 x
// 10755 twips; its title bars are 270 twips high.
constexpr TwipsRectF kMaximised{75, 525, 14850, 10155};

struct RuleCase {
    const char* name;
    std::array<TwipsRectF, 5> panels;
    std::array<bool, 5> shown;
    int maximised;  // -1 none
    std::vector<int> stackBefore, stackAfter;
};

class PanelStackRules : public ReplayEnv {};

TEST_F(PanelStackRules, CoveredTitleBarsComeInFrontSaveUnderAMaximisedPanelOrOnTheInputPanel) {
    const TwipsRectF a{300, 900, 4000, 2000}, b{300, 900, 4000, 5000}, far{9000, 6000, 3000, 2000};
    const std::vector<RuleCase> cases = {
        {"bar under a maximised panel stays behind it",
         {{a, kMaximised, far, far, far}}, {{true, true, false, false, false}}, 1, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
        {"the input panel's bar on another's of a different height",
         {{a, b, far, far, far}}, {{true, true, false, false, false}}, -1, {0, 1, 2, 3, 4}, {1, 2, 3, 4, 0}},
        {"a hidden panel covers nothing",
         {{a, b, far, far, far}}, {{true, false, false, false, false}}, -1, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
        {"a bar partly outside the window, the rest covered",
         {{{-2000, 900, 4000, 2000}, {0, 600, 4000, 3000}, far, far, far}}, {{true, true, false, false, false}}, -1,
         {0, 1, 2, 3, 4}, {1, 2, 3, 4, 0}},
        {"a bar with only a strip in view comes in front",
         {{a, {300, 930, 4000, 2000}, far, far, far}}, {{true, true, false, false, false}}, -1, {0, 1, 2, 3, 4},
         {1, 2, 3, 4, 0}},
        {"a bar mostly in view stays",
         {{far, far, a, {300, 1100, 4000, 2000}, far}}, {{false, false, true, true, false}}, -1, {0, 1, 2, 3, 4},
         {0, 1, 2, 3, 4}},
        {"a bar more than half under another comes in front",
         {{far, far, a, {300, 600, 2600, 2000}, far}}, {{false, false, true, true, false}}, -1, {0, 1, 2, 3, 4},
         {0, 1, 3, 4, 2}},
        {"two bars each more than half under the other's panel: the later in index order in front",
         {{far, far, a, {300, 1000, 4000, 2000}, far}}, {{false, false, true, true, false}}, -1, {0, 1, 2, 3, 4},
         {0, 1, 4, 2, 3}},
        {"the input panel's bar mostly in view, its replay buttons cut, comes in front",
         {{a, {300, 1100, 4000, 2000}, far, far, far}}, {{true, true, false, false, false}}, -1, {0, 1, 2, 3, 4},
         {1, 2, 3, 4, 0}},
        {"the input panel's bar partly covered, its replay buttons clear, stays",
         {{a, {300, 900, 1500, 2000}, far, far, far}}, {{true, true, false, false, false}}, -1, {0, 1, 2, 3, 4},
         {0, 1, 2, 3, 4}},
        {"two other panels on one rectangle: the later in index order in front",
         {{far, b, b, far, far}}, {{false, true, true, false, false}}, -1, {0, 1, 2, 3, 4}, {0, 3, 4, 1, 2}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        host->panels = c.panels;
        host->visible = c.shown;
        host->stack = c.stackBefore;
        // Right on the input panel's bar, in from its right end.
        host->replayButtons = {2500, 15, 700, 240};
        for (int m = 0; m < 5; ++m) shell::SetModuleState(m, m == c.maximised ? shell::StateMaximised : shell::StateNormal);
        shell::BringCoveredPanelsToFront(*host);
        EXPECT_EQ(host->stack, c.stackAfter);
    }
}

}  // namespace
