// The settings window's rules without a window: the instrument-name file,
// the sound-test pad's score and the device row under the pointer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/feedback/settings_logic.h"
#include <QCoreApplication>

#include "fixtures/qt_app.h"
#include "fixtures/recording_maker.h"

namespace {

std::string WriteNames(const std::string& folder, int count, const char* eol) {
    const std::string path = folder + "/genmidi.txt";
    std::ofstream out(path, std::ios::binary);
    for (int k = 1; k <= count; ++k) out << "name " << k << eol;
    return path;
}

TEST(InstrumentNames, LinesUpToTheLimitWithEitherLineEnd) {
    const std::string folder = fixtures::TempDir();
    struct Case {
        int lines;
        const char* eol;
        int read, lastEntry;
    } cases[] = {{128, "\r\n", 128, 130}, {130, "\r\n", 130, 130}, {128, "\n", 128, 130},
                 {600, "\r\n", 498, 130}, {5, "\r\n", 5, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const auto names = feedback::ReadInstrumentNames(WriteNames(folder, c.lines, c.eol));
        ASSERT_EQ(static_cast<int>(names.size()), c.read);
        EXPECT_EQ(names.front(), "name 1");
        EXPECT_EQ(names.back(), "name " + std::to_string(c.read));
        EXPECT_EQ(feedback::LastInstrumentEntry(c.read), c.lastEntry);
    }
    EXPECT_TRUE(feedback::ReadInstrumentNames(folder + "/missing.txt").empty());
    EXPECT_TRUE(feedback::ReadInstrumentNames(folder).empty());  // a folder is no file
}

TEST(InstrumentNames, TheShippedListNamesTheGeneralMidiPrograms) {
    fixtures::EnsureQtApp();
    const auto names = feedback::ReadInstrumentNames(QCoreApplication::applicationDirPath().toStdString() + "/config/genmidi.txt");
    ASSERT_EQ(names.size(), 128u);
    EXPECT_EQ(names[0], "Ac. Grand Piano");
    EXPECT_EQ(names[40], "Violin");
    EXPECT_EQ(names[127], "Gunshot");
}

TEST(SoundTestPad, ScoreIsTheCurveOverTheCentreLine) {
    struct Case {
        int h, v;
        double W;
        double score;
    } cases[] = {
        {0, 0, 100, 102},   // all five notes at their caps
        {0, -40, 100, 22},  // the top of the lowest curve
        {80, 0, 100, 1},    // the centre line beyond the curve's feet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        EXPECT_NEAR(feedback::PadScore(feedback::PadCurve(c.h, c.v, c.W)), c.score, 1e-9);
    }
    // On a wide pad no point may round to 0: the nearest one counts.
    const auto wide = feedback::PadCurve(1, 0, 200);
    const double nearest = wide[159].y;  // i = -1, x = -0.67
    EXPECT_NEAR(feedback::PadScore(wide), nearest, 1e-9);
    EXPECT_GT(nearest, 90);
}

TEST(SoundTestPad, DragStaysInsideItsRangesAndReanchors) {
    feedback::PadDrag pad;
    pad.Anchor(0, 0);
    pad.Drag(100, -100);
    EXPECT_EQ(pad.h, 80);
    EXPECT_EQ(pad.v, -40);
    // Re-anchored at the limits: moving back changes at once.
    EXPECT_TRUE(pad.Drag(90, -100));
    EXPECT_EQ(pad.h, 65);
}

TEST(DeviceList, RowUnderThePointer) {
    const double rh = 300;
    struct Case {
        double y;
        int row;
    } cases[] = {{100, -1}, {301, 0}, {599, 0}, {601, 1}, {1050, 2}};
    for (const Case& c : cases) EXPECT_EQ(feedback::DeviceRowAt(c.y, rh), c.row) << c.y;
}

TEST(StripSelector, WrapsPastEitherEndAndReanchors) {
    feedback::StripSelector sel{0, 4};
    sel.Start(0);
    sel.Anchor(1000);
    EXPECT_EQ(sel.Drag(1000 - 270, 270), std::optional<int>(4));
    EXPECT_EQ(sel.Drag(1000 - 540, 270), std::optional<int>(3));
    EXPECT_EQ(sel.Drag(1000 - 540 + 100, 270), std::nullopt);  // within half a step
}

}  // namespace
