// A picture no memory can hold (sized from a layout file, say) draws nothing
// and says so once; no drawing routine writes through the missing image.
#include <gtest/gtest.h>

#include <QImage>

#include "app/panels/panel_fill.h"
#include "fixtures/qt_app.h"
#include "platform/forms/picture_surface.h"
#include "platform/forms/allocation_report.h"

TEST(HugePicture, EveryRoutineAndBothFillsDrawNothingAndTellOnce) {
    fixtures::EnsureQtApp();
    // Wider than Qt makes any image, so the allocation fails on every
    // machine at once, without taking memory (a size that merely exceeds
    // the memory would be allocated lazily by an overcommitting kernel).
    constexpr int kWide = 70'000'000, kHigh = 3;
    // The report comes once a process: an earlier test (or an earlier
    // repeat of this one) may have given it already.
    platform::ForgetImageAllocationReport();
    testing::internal::CaptureStderr();
    platform::PictureSurface s(1, 1);
    s.SetScaleMode(platform::ScalePixels);
    s.resize(kWide, kHigh);
    for (bool persistent : {true, false}) {
        s.SetAutoRedraw(persistent);
        s.Cls();
        s.Line(0, 0, kWide, kHigh, 0x0000FF);
        s.Line(10, 0, 500, 2, 0x00FF00, platform::LineShape::FilledBox);
        s.SetCurrentX(5);
        s.SetCurrentY(0);
        s.Print(QStringLiteral("text"));
        QImage small(8, 8, QImage::Format_RGB32);
        small.fill(Qt::red);
        s.PaintPicture(small, 0, 0);
        const std::vector<panels::CurvePoint> curve{{0, 0}, {kWide / 2.0, 2}, {kWide - 1.0, 1}};
        panels::FillBetweenCurveAndHorizontal(s, curve, kHigh - 1.0, 0xFF0000);
        const std::vector<panels::CurvePoint> upright{{100, 0}, {5000, 1}, {200, kHigh - 1.0}};
        panels::FillBetweenCurveAndVertical(s, upright, 0, 0xFF0000);
        EXPECT_EQ(s.Point(10, 1), -1);
    }
    const std::string told = testing::internal::GetCapturedStderr();
    const std::string line = "no memory for a";
    const auto first = told.find(line);
    EXPECT_NE(first, std::string::npos) << told;
    EXPECT_EQ(told.find(line, first + 1), std::string::npos) << "told more than once:\n" << told;
}
