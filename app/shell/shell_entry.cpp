#include "app/shell/shell_entry.h"

#include <QCoreApplication>

#include "app/session/file_menu.h"
#include "platform/forms/toolkit.h"

namespace {
std::string& StatusText() {
    static std::string text;
    return text;
}
}  // namespace

void ClearPopUps(int /*mode*/) {
    if (frmFileMenuSlot().Loaded()) frmFileMenu().Hide();
}

void SetStatusText(const std::string& text) {
    StatusText() = text;
    if (QCoreApplication::instance()) platform::DoEvents();
}

const std::string& LastStatusText() { return StatusText(); }

std::optional<WindowRectTwips> VisibleMainWindowRect() { return std::nullopt; }
