// A look at the window styles on a real X server: a translucent, shaped,
// top-most form over another form. Runs only when FORMS_SCREENSHOT names
// the picture to write (under Xvfb with the xcb platform); the picture is
// for the eye, nothing compares it.
#include <gtest/gtest.h>

#include "fixtures/screen.h"
#include "fixtures/wait.h"
#include "forms_env.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/region.h"

#include <QGuiApplication>
#include <QImage>
#include <QWindow>
#include <QScreen>

#include <cstdlib>

using namespace platform;
using namespace formstest;

namespace {

TEST(ScreenshotTest, TranslucentShapedTopMostFormOverAnother) {
    const char* out = std::getenv("FORMS_SCREENSHOT");
    if (!out) GTEST_SKIP() << "set FORMS_SCREENSHOT to a file name to take the picture";
    EnsureApp();

    Form back;
    back.SetBackColor(0x804020);  // dark blue
    back.Move(1500, 1500, 7500, 4500);
    Label backText(&back);
    backText.SetFont(MakeFont("Arial", 14, true));
    backText.SetForeColor(0xFFFFFF);
    backText.SetBackStyle(0);
    backText.SetAutoSize(true);
    backText.SetCaption("Back form: lines show through the front one");
    backText.Move(150, 150);
    PictureBox pic(&back);
    pic.Move(150, 900, 7200, 3300);
    pic.SetBackColor(0xFFFFFF);
    pic.SetAutoRedraw(true);
    pic.SetScaleMode(ScalePixels);
    for (int x = 0; x < 480; x += 12) pic.Line(x, 0, 479 - x, 219, 0x0000C0);

    Form front;
    front.SetShowInTaskbar(false);
    front.SetBackColor(0x00A0FF);  // orange
    front.Move(4500, 3000, 6000, 3750);
    Label frontText(&front);
    frontText.SetFont(MakeFont("Arial", 12, true));
    frontText.SetBackStyle(0);
    frontText.SetAutoSize(true);
    frontText.SetCaption("Front: top-most, alpha 160, outline from region data <b>not bold</b>");
    frontText.SetWordWrap(true);
    frontText.Move(600, 1200);
    frontText.SetWidth(4800);
    // A cross with a notch, as rectangle region data.
    QRegion outline = QRegion(0, 60, 400, 130) + QRegion(120, 0, 160, 250);
    outline -= QRegion(180, 100, 40, 40);
    front.SetShapeFromRegionData(RegionDataFromRegion(outline));

    front.SetTopMost(true);
    front.SetAlpha(160);
    front.Show();
    back.Show();  // shown last: top-most keeps the front form above it
    EXPECT_TRUE(front.isVisible());
    // Taken once both forms are on the screen: the back form's colour in a
    // corner of it the front one leaves free, and the screen no longer
    // changing from one round of events to the next.
    ASSERT_TRUE(fixtures::WaitForServer([&] {
        return back.windowHandle()->isExposed() && front.windowHandle()->isExposed() &&
               fixtures::ScreenPixelAt(QPoint(105, 105)) == 0x204080u;
    }));
    const QImage shot = fixtures::SettledScreen();
    ASSERT_TRUE(shot.save(QString::fromLocal8Bit(out)));
}

}  // namespace
