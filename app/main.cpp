#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/shell/frm_splash.h"
#include "app/startup.h"
#include "platform/forms/toolkit.h"

int main(int argc, char** argv) {
    // Without a display Qt would abort with a long diagnostic; one clear line
    // serves the user better.
    const char* platformName = std::getenv("QT_QPA_PLATFORM");
    const bool headlessPlatform = platformName && (std::string_view(platformName) == "offscreen" ||
                                                   std::string_view(platformName) == "minimal");
    if (!headlessPlatform && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "senvora: no display is available (DISPLAY is not set); start it in a desktop session.\n");
        return 1;
    }
    platform::ConfigureDisplayPlatform();
    QApplication app(argc, argv);
    // The program ends only through its exit sequence (which offers to save
    // the session); a dialog closing while every other window is hidden must
    // not end it behind the user's back.
    app.setQuitOnLastWindowClosed(false);
    platform::InitializeToolkit();
    // The splash window is the first window; its load runs the whole start-up.
    shell::SetStartUpRoutine(&InitializeApplication);
    frmAbout();
    return app.exec();
}
