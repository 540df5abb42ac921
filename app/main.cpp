#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include "platform/forms/toolkit.h"

#include <cstdio>
#include <cstdlib>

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
    QWidget w;
    w.setWindowTitle("Cortaviq");
    w.resize(800, 600);
    w.show();
    return app.exec();
}
