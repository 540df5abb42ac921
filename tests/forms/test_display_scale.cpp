// The display scale at a desktop of 120 dpi (a ratio of 1.25): the program's
// start-up pins a whole-number scale, so a one-pixel line of a picture is one
// device pixel and the forms keep 15 twips to the pixel. Each case runs in a
// child process, since the scale is fixed before the application exists.
#include <gtest/gtest.h>

#include "fixtures/qt_app.h"
#include "platform/forms/form.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

using namespace platform;

namespace {

const char* kChildVar = "FORMS_SCALE_CHILD";

// Widths in device pixels of the dark runs along one row of the grabbed
// picture: the picture has one-pixel lines every 5 pixels.
std::set<int> LineWidthsInDevicePixels() {
    Form form;
    PictureBox pic(&form);
    pic.setGeometry(0, 0, 200, 20);
    pic.SetScaleMode(ScalePixels);
    pic.SetAutoRedraw(true);
    pic.SetBackColor(0xFFFFFF);
    for (int x = 2; x < 200; x += 5) pic.Line(x, 0, x, 20, 0);
    form.Move(0, 0, 3000, 300);
    form.Show();
    const QImage shot = pic.grab().toImage();
    std::set<int> widths;
    int run = 0;
    for (int x = 0; x < shot.width(); ++x) {
        if (qGray(shot.pixel(x, shot.height() / 2)) < 128) {
            ++run;
        } else if (run) {
            widths.insert(run);
            run = 0;
        }
    }
    return widths;
}

// Child: with "pinned" the program's start-up, with "raw" Qt's own default.
TEST(DisplayScaleTest, ChildProcess) {
    const char* mode = std::getenv(kChildVar);
    if (!mode) GTEST_SKIP() << "runs as the child of the cases below";
    if (std::string(mode) == "pinned") ConfigureDisplayPlatform();
    fixtures::EnsureQtApp();
    const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const std::set<int> widths = LineWidthsInDevicePixels();
    std::string w;
    for (int n : widths) w += std::to_string(n) + " ";
    std::printf("ratio %g tpp %d widths %s\n", ratio, TwipsPerPixelX(), w.c_str());
    if (std::string(mode) == "pinned") {
        EXPECT_EQ(ratio, 1.0);
        EXPECT_EQ(widths, std::set<int>{1});
    } else {
        // What the start-up prevents: a fractional ratio, lines of one and two pixels.
        EXPECT_EQ(ratio, 1.25);
        EXPECT_EQ(widths, (std::set<int>{1, 2}));
    }
    EXPECT_EQ(TwipsPerPixelX(), 15);
    EXPECT_EQ(TwipsPerPixelY(), 15);
}

int RunChild(const std::string& mode, const QString& config) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string cmd = std::string(kChildVar) + "=" + mode + " QT_QPA_PLATFORM=offscreen:configfile='" +
                            config.toStdString() + "' '" + self +
                            "' --gtest_filter=DisplayScaleTest.ChildProcess > /dev/null 2>&1";
    return std::system(cmd.c_str());
}

TEST(DisplayScaleTest, AFractionalDesktopScaleKeepsOnePixelLinesOnePixel) {
    if (std::getenv(kChildVar)) GTEST_SKIP();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString config = dir.filePath("screen.json");
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1280, "height": 1024,
                "logicalDpi": 120, "logicalBaseDpi": 96}]})");
    f.close();
    EXPECT_EQ(RunChild("raw", config), 0) << "the 1.25 desktop is not reproduced";
    EXPECT_EQ(RunChild("pinned", config), 0);
}

}  // namespace
