// The settings window's rules without a window: the instrument-name file,
// the sound-test pad's score and the device row under the pointer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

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
        const auto list = feedback::ReadInstrumentNames(WriteNames(folder, c.lines, c.eol));
        EXPECT_EQ(list.cutShort, "");
        const auto& names = list.names;
        ASSERT_EQ(static_cast<int>(names.size()), c.read);
        EXPECT_EQ(names.front(), "name 1");
        EXPECT_EQ(names.back(), "name " + std::to_string(c.read));
        EXPECT_EQ(feedback::LastInstrumentEntry(c.read), c.lastEntry);
    }
    EXPECT_TRUE(feedback::ReadInstrumentNames(folder + "/missing.txt").names.empty());
    EXPECT_TRUE(feedback::ReadInstrumentNames(folder).names.empty());  // a folder is no file
}

// Whatever the file's size or its lines' length, the list holds what fits
// within the limits and says where it was cut; the limits themselves pass.
TEST(InstrumentNames, LongLinesAndHugeFilesGiveWhatFitsAndSaySo) {
    const std::string folder = fixtures::TempDir();
    const std::string path = folder + "/genmidi.txt";
    constexpr std::size_t kName = feedback::kMaxInstrumentNameBytes;
    constexpr std::size_t kFile = feedback::kMaxInstrumentFileBytes;
    const std::string atName(kName, 'n');
    // A name of two-byte letters one byte past the limit is cut before its last letter.
    std::string umlauts = "a";
    while (umlauts.size() < kName + 1) umlauts += "\xC3\xA4";
    umlauts.resize(kName + 1);
    struct Case {
        const char* what;
        std::function<void(std::ofstream&)> write;
        std::uintmax_t sparseSize;  // 0: as written; else extended with zeros to this size
        std::vector<std::string> first;
        std::size_t count;
        std::string cut;  // the start of the reason after the path; "" for none
    };
    const Case cases[] = {
        {"names at the limit", [&](std::ofstream& o) { o << atName << "\r\n" << atName; }, 0, {atName, atName}, 2, ""},
        {"one byte past it",
         [&](std::ofstream& o) { o << "Piano\r\n" << atName << "x\r\nViolin\r\n"; }, 0, {"Piano", atName, "Violin"}, 3,
         ", line 2: a name longer than 64 bytes, cut to its first 64"},
        {"two-byte letters", [&](std::ofstream& o) { o << umlauts << "\n"; }, 0, {umlauts.substr(0, kName - 1)}, 1,
         ", line 1: a name longer than 64 bytes, cut to its first 63"},
        {"file at the limit", [&](std::ofstream& o) { o << "Piano\n" << std::string(kFile - 6, 'x'); }, 0,
         {"Piano", std::string(kName, 'x')}, 2, ", line 2: a name longer"},
        {"one line end past it", [&](std::ofstream& o) { o << "Piano\n" << std::string(kFile - 6, 'x') << "\n"; }, 0,
         {"Piano", std::string(kName, 'x')}, 2, ": the file is longer than 1024 KiB; the names after the first 2"},
        {"many short lines past it",
         [&](std::ofstream& o) {
             for (int i = 0; i < 10; ++i) o << "Organ\n";
             o << std::string(kFile, '\n');
         },
         0, {"Organ"}, 498, ""},
        {"1 GiB without a line end", [](std::ofstream& o) { o << "Piano"; }, std::uintmax_t{1} << 30,
         {std::string("Piano") + std::string(kName - 5, '\0')}, 1, ": the file is longer than 1024 KiB"},
        {"1 GiB after a name", [](std::ofstream& o) { o << "Piano\n"; }, std::uintmax_t{1} << 30,
         {"Piano", std::string(kName, '\0')}, 2, ": the file is longer than 1024 KiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            c.write(out);
        }
        if (c.sparseSize) std::filesystem::resize_file(path, c.sparseSize);
        const auto list = feedback::ReadInstrumentNames(path);
        ASSERT_EQ(list.names.size(), c.count);
        for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(list.names[i], c.first[i]) << i;
        for (const std::string& name : list.names) EXPECT_LE(name.size(), kName);
        if (c.cut.empty())
            EXPECT_EQ(list.cutShort, "");
        else
            EXPECT_EQ(list.cutShort.rfind(path + c.cut, 0), 0u) << list.cutShort;
    }
    std::filesystem::remove(path);
}

TEST(InstrumentNames, TheShippedListNamesTheGeneralMidiPrograms) {
    fixtures::EnsureQtApp();
    const auto list = feedback::ReadInstrumentNames(QCoreApplication::applicationDirPath().toStdString() + "/config/genmidi.txt");
    EXPECT_EQ(list.cutShort, "");
    const auto& names = list.names;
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
