// Layout files: written and read back whole, bad files and bad values, the
// states they bring, the preview and the shipped default.
#include <QCoreApplication>

#include <filesystem>
#include <fstream>

#include "fixtures/recording_maker.h"
#include "platform/valuefile.h"
#include "replay/replay_env.h"

namespace {

using replay_test::ReplayEnv;
using shell::LayoutTable;
using shell::TwipsRectF;

class LayoutTest : public ReplayEnv {
protected:
    // One 2560 x 1440 screen, whatever display the tests run on.
    void SetUp() override {
        ReplayEnv::SetUp();
        shell::SetVirtualDesktopScreens(shell::TwipsRect{0, 0, 2560 * 15, 1440 * 15});
    }
    void TearDown() override {
        shell::SetVirtualDesktopScreens(std::nullopt);
        ReplayEnv::TearDown();
    }
    // A layout unlike the default in every value.
    void ArrangeUnusual() {
        for (int m = 0; m < 5; ++m) {
            host->panels[m] = {300.0 + 15 * m, 900.0 + 30 * m, 4000.0 + 150 * m, 2400.0 + 75 * m};
            host->visible[m] = m != 2;
            Layout.ModuleHV[m] = m % 2 ? 2 : 1;
            Layout.ModuleState[m] = m == 1 ? 2 : (m == 2 ? 3 : 1);
        }
        host->canvas = {1500, 750, 14000, 9000};
        Layout.ModuleHV[10] = 2;
    }
    void ExpectDefault() {
        const LayoutTable d = shell::DefaultLayout();
        for (int m = 0; m < 5; ++m) {
            EXPECT_EQ(host->panels[m].Left, d[m].Left) << m;
            EXPECT_EQ(host->panels[m].Width, d[m].Width) << m;
            EXPECT_TRUE(host->visible[m]) << m;
            EXPECT_EQ(Layout.ModuleState[m], 1);
            EXPECT_EQ(Layout.ModuleHV[m], 1);
        }
        EXPECT_EQ(host->canvas.Width, 15360);
        EXPECT_EQ(host->canvas.Height, 11070);
    }
    void WriteFile(const std::string& path, const std::vector<std::string>& lines) {
        std::ofstream out(path, std::ios::binary);
        for (const std::string& l : lines) out << l << "\r\n";
    }
    std::vector<std::string> DefaultLines() {
        std::vector<std::string> lines;
        std::ifstream in(QCoreApplication::applicationDirPath().toStdString() + "/config/defConfig.zrc", std::ios::binary);
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
        return lines;
    }
};

TEST_F(LayoutTest, ASavedLayoutLoadsBackWithEveryPanelAndTheCanvas) {
    ArrangeUnusual();
    shell::SaveConfiguration(shell::kLayoutPrevious);
    const std::string path = Config("prevConfig.zrc");
    ASSERT_EQ(fixtures::CountLines(path), 42);
    const auto savedPanels = host->panels;
    const auto savedVisible = host->visible;
    const auto savedLayout = Layout;

    shell::SetDefaultLayout();
    ExpectDefault();
    ASSERT_TRUE(shell::LoadConfiguration(shell::kLayoutPrevious, true));
    EXPECT_TRUE(Messages().empty());
    for (int m = 0; m < 5; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(host->panels[m].Left, savedPanels[m].Left);
        EXPECT_EQ(host->panels[m].Top, savedPanels[m].Top);
        EXPECT_EQ(host->panels[m].Width, savedPanels[m].Width);
        EXPECT_EQ(host->panels[m].Height, savedPanels[m].Height);
        EXPECT_EQ(host->visible[m], savedVisible[m]);
        EXPECT_EQ(host->ticks[m], savedVisible[m]);
        EXPECT_EQ(Layout.ModuleHV[m], savedLayout.ModuleHV[m]);
        EXPECT_EQ(Layout.ModuleState[m], savedLayout.ModuleState[m]);
    }
    EXPECT_EQ(host->canvas.Left, 1500);
    EXPECT_EQ(host->canvas.Top, 750);
    EXPECT_EQ(host->canvas.Width, 14000);
    EXPECT_EQ(host->canvas.Height, 9000);
    EXPECT_EQ(Layout.ModuleHV[10], 2);
    EXPECT_EQ(Layout.ModuleState[10], 1);
    // The maximised panel came to the front; loading kept nothing for restore,
    // so its middle button gives the centred half size.
    EXPECT_EQ(host->frontOrder, std::vector<int>{1});
    shell::RestoreModuleLayout(1);
    const TwipsRectF main = host->MainWindow();
    EXPECT_EQ(host->panels[1].Left, main.Width / 4);
    EXPECT_EQ(host->panels[1].Width, main.Width / 2);
}

TEST_F(LayoutTest, UnreadableFilesGiveMessage257AndTheDefaultLayout) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> spoil;
    };
    const std::vector<Case> cases = {
        {"41 lines", [](auto& l) { l.pop_back(); }},
        {"geometry as text", [](auto& l) { l[2] = "\"wide\""; }},
        {"garbled Boolean", [](auto& l) { l[4] = "yes"; }},
        {"empty file", [](auto& l) { l.clear(); }},
        {"binary noise", [](auto& l) { l = {std::string("\x01\xff\x7f", 3), "@@"}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArrangeUnusual();
        session::RecordedMessages().clear();
        std::vector<std::string> lines = DefaultLines();
        ASSERT_EQ(lines.size(), 42u);
        c.spoil(lines);
        WriteFile(Config("bad.zrc"), lines);
        EXPECT_FALSE(shell::LoadConfiguration(0, true));
        EXPECT_EQ(Messages(), std::vector<int>{257});
        EXPECT_EQ(shell::LastStatusText(), session::Txt(467));
        ExpectDefault();
    }
    // No such file, and no such list entry.
    session::RecordedMessages().clear();
    EXPECT_FALSE(shell::LoadConfiguration(shell::kLayoutPrevious, true));
    EXPECT_FALSE(shell::LoadConfiguration(5, true));
    EXPECT_FALSE(shell::LoadConfiguration(-7, true));
    EXPECT_EQ(Messages(), (std::vector<int>{257, 257, 257}));
}

TEST_F(LayoutTest, ACancelledDialogKeepsTheLayoutInEffect) {
    ArrangeUnusual();
    const auto before = host->panels;
    dialogs->Cancel();
    EXPECT_FALSE(shell::LoadConfiguration(shell::kLayoutFromDialog, true));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(host->panels[3].Left, before[3].Left);
    EXPECT_EQ(Layout.ModuleState[1], 2);
    dialogs->Cancel();
    shell::SaveConfiguration(shell::kLayoutFromDialog);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LayoutTest, OutOfRangeValuesTakeTheirDefaults) {
    struct Case {
        const char* name;
        int line;  // 1-based
        std::string value;
        int index;              // record that takes its default (-1 none)
        float widthAfter;       // of that record (or of panel 0)
    };
    const std::vector<Case> cases = {
        {"negative width", 3, "-5100", 0, 5100},
        {"negative height", 11, "-1", 1, 5100},
        {"panel far right of the window", 15, "900000", 2, 9450},
        {"panel far above", 23, "-80000", 3, 9450},
        {"width beyond reason", 31, "1E+30", 4, 4500},
        {"canvas off every screen", 36, "-4000000", 10, 15360},
        {"canvas of negative size", 38, "-15360", 10, 15360},
        // Wider than 16 bits hold: a canvas of a 2560-pixel screen.
        {"wide canvas", 38, "38400", -1, 38400},
        // Inside the reader's bound, far beyond any screen: the picture of
        // such a panel could not be allocated.
        {"panel wider than the desktop", 17, "4194000", 2, 9450},
        {"panel taller than the desktop", 18, "4194000", 2, 9450},
        {"canvas larger than the desktop", 38, "4194304", 10, 15360},
        {"canvas taller than the desktop", 39, "4194304", 10, 15360},
        {"canvas of width 0", 38, "0", 10, 15360},
        {"canvas below its minimum height", 39, "1500", 10, 15360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = DefaultLines();
        lines[c.line - 1] = c.value;
        WriteFile(Config("odd.zrc"), lines);
        const LayoutTable t = shell::ReadLayoutFile(Config("odd.zrc"));
        if (c.index >= 0) EXPECT_EQ(t[c.index].Width, c.widthAfter);
        else EXPECT_EQ(t[10].Width, c.widthAfter);
        if (c.index != 10) {
            EXPECT_EQ(t[10].Width, c.index == -1 ? 38400 : 15360);
        }
    }
    // A canvas of no size is mended before the panels are checked against
    // it, so they keep their own places.
    {
        std::vector<std::string> lines = DefaultLines();
        lines[37] = "0";
        lines[14] = "5500";
        WriteFile(Config("odd.zrc"), lines);
        const LayoutTable t = shell::ReadLayoutFile(Config("odd.zrc"));
        EXPECT_EQ(t[10].Width, 15360);
        EXPECT_EQ(t[2].Left, 5500);
    }
    // Options and states outside their ranges read as 1.
    std::vector<std::string> lines = DefaultLines();
    lines[5] = "7";
    lines[6] = "-3";
    lines[40] = "0";
    WriteFile(Config("odd.zrc"), lines);
    const LayoutTable t = shell::ReadLayoutFile(Config("odd.zrc"));
    EXPECT_EQ(t[0].HV, 1);
    EXPECT_EQ(t[0].State, 1);
    EXPECT_EQ(t[10].HV, 1);

    // A canvas placed where no screen shows it loads at the default place.
    lines = DefaultLines();
    lines[35] = "3000000";
    WriteFile(Config("far.zrc"), lines);
    EXPECT_EQ(shell::ReadLayoutFile(Config("far.zrc"))[10].Left, 3000000);
    ASSERT_TRUE(shell::LoadConfiguration(0, false));  // far.zrc sorts first
    EXPECT_EQ(host->canvas.Left, 0);
}

TEST_F(LayoutTest, ThePreviewReadsAListEntryAndKeepsTheLastOneOnFailure) {
    std::vector<std::string> lines = DefaultLines();
    lines[37] = "38400";  // canvas width beyond 16 bits
    lines[14] = "5400.5";
    WriteFile(Config("a.zrc"), lines);
    WriteFile(Config("b.zrc"), {"1", "2"});
    ASSERT_TRUE(shell::ReadConfigPreview(0));
    EXPECT_EQ(Layout.ConfigPreview[10].Width, 38400);
    EXPECT_EQ(Layout.ConfigPreview[2].Left, 5400);  // half to even
    EXPECT_FALSE(shell::ReadConfigPreview(1));
    EXPECT_FALSE(shell::ReadConfigPreview(2));
    EXPECT_EQ(Messages(), (std::vector<int>{258, 258}));
    EXPECT_EQ(Layout.ConfigPreview[10].Width, 38400);
}

// Each value goes into the preview as it is read: a failure keeps the values
// before it, and the previous preview's beyond it.
TEST_F(LayoutTest, APreviewThatBreaksOffKeepsWhatItReadBeforeTheBrokenLine) {
    std::vector<std::string> whole = DefaultLines();
    WriteFile(Config("a.zrc"), whole);
    for (std::string& l : whole)
        if (l != "#TRUE#" && l != "#FALSE#" && l.size() > 1) l = "1" + l;  // every geometry value moved
    struct Case {
        int brokenLine;     // 1-based
        const char* text;   // what stands there; nullptr: the file ends before it
    };
    for (const Case c : {Case{3, nullptr}, Case{3, "wide"}, Case{2, "3000000000"}, Case{16, "#MAYBE#"},
                         Case{39, nullptr}, Case{42, "x"}}) {
        SCOPED_TRACE(c.brokenLine);
        ASSERT_TRUE(shell::ReadConfigPreview(0));
        const auto before = Layout.ConfigPreview;
        std::vector<std::string> lines(whole.begin(), whole.begin() + c.brokenLine - 1);
        if (c.text) lines.push_back(c.text);
        WriteFile(Config("b.zrc"), lines);
        session::RecordedMessages().clear();
        EXPECT_FALSE(shell::ReadConfigPreview(1));
        EXPECT_EQ(Messages(), std::vector<int>{258});
        EXPECT_EQ(host->panels[0].Left, shell::DefaultLayout()[0].Left);  // nothing applied
        // Line k of the file is field (k - 1) % 7 of record (k - 1) / 7.
        for (int k = 1; k <= 42; ++k) {
            const std::size_t rec = k <= 35 ? std::size_t((k - 1) / 7) : 10;
            const int field = (k - 1) % 7;
            if (field > 3) continue;  // the geometry tells the story
            auto value = [field](const shell::StoredRecord& r) {
                return field == 0 ? r.Left : field == 1 ? r.Top : field == 2 ? r.Width : r.Height;
            };
            const std::int32_t expected =
                k < c.brokenLine ? std::int32_t(std::stol(whole[std::size_t(k - 1)])) : value(before[rec]);
            EXPECT_EQ(value(Layout.ConfigPreview[rec]), expected) << "line " << k;
        }
    }
}

TEST_F(LayoutTest, TheShippedDefaultLayoutIsTheBuiltInOne) {
    const std::string shipped = QCoreApplication::applicationDirPath().toStdString() + "/config/defConfig.zrc";
    const LayoutTable t = shell::ReadLayoutFile(shipped);
    const LayoutTable d = shell::DefaultLayout();
    for (int i : {0, 1, 2, 3, 4, 10}) {
        EXPECT_EQ(t[i].Left, d[i].Left);
        EXPECT_EQ(t[i].Top, d[i].Top);
        EXPECT_EQ(t[i].Width, d[i].Width);
        EXPECT_EQ(t[i].Height, d[i].Height);
        EXPECT_EQ(t[i].Visible, d[i].Visible);
    }
    // Loading it by name from the config folder.
    std::filesystem::copy_file(shipped, Config("defConfig.zrc"));
    ArrangeUnusual();
    ASSERT_TRUE(shell::LoadConfiguration(shell::kLayoutDefault, true));
    ExpectDefault();
}

}  // namespace
