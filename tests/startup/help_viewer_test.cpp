// The help window driven as a user drives it: opened and closed from the
// menu and its close mark, moved by its top bar, sized by its sizers, and
// the session reference opened at every anchor the suite uses.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>

#include "app/evaluation/suite_panels.h"
#include "app/shell/help_viewer.h"
#include "fixtures/watchdog.h"
#include "forms/forms_env.h"
#include "platform/forms/helpviewer.h"
#include "platform/forms/screen_area.h"
#include "startup/startup_env.h"

namespace startup_test {
namespace {

class HelpWindow : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        platform::SetProgramFolder(BuildFolder());
        Shell.MinModuleWidth = 160 * platform::TwipsPerPixelX();
        Shell.MinModuleHeight = 80 * platform::TwipsPerPixelY();
        // Two large screens side by side, so that the window may stand where
        // the user left it, on the second one too (the offscreen screen is
        // smaller than the window).
        platform::SetAvailableScreenAreaOverride(QRect(0, 0, 5120, 2880));
    }
    void TearDown() override {
        platform::SetAvailableScreenAreaOverride(std::nullopt);
        StartupTest::TearDown();
    }
    static FrmHelp& F() { return frmHelp(); }
    static QSize PixelSize() { return F().size(); }

    // Pointer moves and presses at screen points, delivered to the window
    // under the pointer as the platform delivers them.
    static void At(QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* window = &F();
        formstest::Mouse(type, window, window->mapFromGlobal(global), button, held);
    }
    // Rests over the control, presses, moves by (dx, dy) in steps and lets go.
    static void Drag(QWidget* control, int dx, int dy, bool checkHiddenBrowser = false) {
        QPoint p = control->mapToGlobal(control->rect().center());
        At(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        At(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i) {
            p += QPoint(dx / 4, dy / 4);
            At(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        }
        if (checkHiddenBrowser) {
            EXPECT_FALSE(F().wbUserGuide.isVisibleTo(&F()));
        }
        At(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }
    static void ClickClose() {
        const QPoint p = F().imClose.mapToGlobal(F().imClose.rect().center());
        At(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        At(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        At(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }
    static QRect BrowserRect() { return F().wbUserGuide.geometry(); }
};

TEST_F(HelpWindow, HelpOpensTheGuideCentredAndASecondHelpClosesIt) {
    shell::OpenUserGuide();
    ASSERT_TRUE(frmHelpSlot().Loaded());
    EXPECT_TRUE(F().Visible());
    EXPECT_TRUE(F().TopMost());
    EXPECT_EQ(PixelSize(), QSize(760, 480));
    EXPECT_EQ(fs::path(F().wbUserGuide.CurrentPage()), fs::path(BuildFolder() + "/UserGuide/index.htm"));
    EXPECT_TRUE(F().wbUserGuide.toPlainText().contains(QStringLiteral("Cortaviq user guide")));
    EXPECT_EQ(Help.HelpLeft, std::lround((platform::ScreenWidthTwips() - Help.HelpWidth) / 2.0));
    EXPECT_TRUE(Help.UserGuideShown);
    // The browser fills the window below the top bar, 12 px in from the sides.
    EXPECT_EQ(BrowserRect(), QRect(12, F().picTopBar.height() + 2, 760 - 24, 480 - F().picTopBar.height() - 14));
    // The title went into the top bar in its colour.
    const QImage bar = F().picTopBar.grab().toImage();
    bool titled = false;
    for (int x = 2; x < 120 && !titled; ++x)
        for (int y = 4; y < 22 && !titled; ++y) titled = bar.pixelColor(x, y) != QColor(0x5F, 0x5E, 0x89);
    EXPECT_TRUE(titled);

    shell::OpenUserGuide();
    EXPECT_FALSE(frmHelpSlot().Loaded());
    EXPECT_FALSE(Help.UserGuideShown);
}

TEST_F(HelpWindow, ClosedByItsMarkItReopensWhereTheUserLeftIt) {
    shell::OpenUserGuide();
    Drag(F().picTopBar.widget(), 80, 40);
    const std::int32_t left = Help.HelpLeft, top = Help.HelpTop;
    EXPECT_EQ(left - 80 * platform::TwipsPerPixelX(),
              std::lround((platform::ScreenWidthTwips() - Help.HelpWidth) / 2.0));
    ClickClose();
    fixtures::FlushDeletes();
    EXPECT_FALSE(frmHelpSlot().Loaded());
    EXPECT_FALSE(Help.UserGuideShown);
    EXPECT_EQ(Help.ShownHelpAnchor, "nothing");

    shell::OpenUserGuide();
    EXPECT_EQ(Help.HelpLeft, left);
    EXPECT_EQ(Help.HelpTop, top);
    EXPECT_EQ(F().Left(), left);
}

TEST_F(HelpWindow, RectangleBeyondSixteenBitTwipsSurvivesAReopening) {
    shell::OpenUserGuide();
    shell::CloseHelp();
    // A second screen to the right: past 32767 twips.
    Help.HelpLeft = 40005;
    Help.HelpWidth = 2400 * platform::TwipsPerPixelX();
    shell::OpenUserGuide();
    EXPECT_EQ(F().Left(), 40005);
    EXPECT_EQ(PixelSize().width(), 2400);
    EXPECT_EQ(Help.HelpLeft, 40005);
    EXPECT_EQ(Help.HelpWidth, 2400 * platform::TwipsPerPixelX());
}

TEST_F(HelpWindow, SizersStopAtTheMinimumAndTheBrowserFollowsOnRelease) {
    shell::OpenUserGuide();
    Drag(F().picBSizer.widget(), 0, -100, true);
    EXPECT_EQ(PixelSize(), QSize(760, 380));
    EXPECT_TRUE(F().wbUserGuide.isVisibleTo(&F()));
    EXPECT_EQ(BrowserRect().height(), 380 - F().picTopBar.height() - 14);

    Drag(F().picRSizer.widget(), 120, 0, true);
    EXPECT_EQ(PixelSize(), QSize(880, 380));
    EXPECT_EQ(BrowserRect().width(), 880 - 24);
    // The sizers stay on their edges.
    EXPECT_EQ(F().picESizer.geometry().bottomRight(), QPoint(880 - 2, 380 - 2));

    // Far past the minimum: the edge sizers stop above it, the corner holds it.
    Drag(F().picBSizer.widget(), 0, -1000);
    EXPECT_GT(PixelSize().height(), 80);
    Drag(F().picESizer.widget(), -2000, -2000, true);
    EXPECT_EQ(PixelSize(), QSize(160, 80));
    EXPECT_EQ(Help.HelpWidth, 160 * platform::TwipsPerPixelX());
}

TEST_F(HelpWindow, SessionReferenceHasEveryAnchorAndSwitchingPagesResetsTheSize) {
    const std::string page = ReadFile(BuildFolder() + "/SessionRef/index.htm");
    for (const char* anchor : evaluation::kSessionRefAnchors) {
        const std::string name = std::string(anchor).substr(1);
        EXPECT_NE(page.find("name=\"" + name + "\""), std::string::npos) << anchor;
        shell::OpenSessionReference(anchor);
        EXPECT_EQ(F().wbUserGuide.CurrentAnchor(), name);
        EXPECT_EQ(Help.ShownHelpAnchor, anchor);
        EXPECT_EQ(PixelSize(), QSize(864, 610));
    }
    // Every link inside the guide leads to a section of its own.
    const QString guide = QString::fromStdString(ReadFile(BuildFolder() + "/UserGuide/index.htm"));
    QRegularExpression link(QStringLiteral("href=\"#([a-z]+)\""));
    for (auto it = link.globalMatch(guide); it.hasNext();) {
        const QString target = it.next().captured(1);
        EXPECT_TRUE(guide.contains(QStringLiteral("name=\"") + target + QStringLiteral("\""))) << target.toStdString();
    }

    Drag(F().picESizer.widget(), -100, -100);
    shell::OpenUserGuide();
    EXPECT_EQ(PixelSize(), QSize(760, 480));
    EXPECT_EQ(Help.HelpTop, std::lround((platform::ScreenHeightTwips() - Help.HelpHeight) / 2.0));
    shell::CloseHelp();
    EXPECT_FALSE(frmHelpSlot().Loaded());
}

// Far above what a page and its pictures take in the sanitizer build.
constexpr std::chrono::seconds kPageLimit{30};

// The help folder is the user's to change: a picture that is a named pipe
// or a device, and a page of 1 GiB, cost the window nothing. The page shows
// without the picture; the huge page shows the notice, as a missing one.
TEST_F(HelpWindow, APictureOrPageThatIsNoFileOrHugeCostsTheWindowNothing) {
    const std::string help = root + "/help";
    fs::create_directories(help);
    std::ofstream(help + "/index.htm") << "<html><body><p>guide page</p><img src=\"pipe.png\">"
                                          "<img src=\"zero.png\"></body></html>";
    ASSERT_EQ(::mkfifo((help + "/pipe.png").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", help + "/zero.png");
    std::ofstream(help + "/huge.htm") << "<html><body><p>";
    fs::resize_file(help + "/huge.htm", std::uintmax_t{1} << 30);
    rusage before {};
    ::getrusage(RUSAGE_SELF, &before);

    platform::HelpViewer viewer(nullptr);
    viewer.SetHelpRoot(help);
    viewer.resize(400, 300);
    {
        // A pipe read as a file waits for a writer for ever, the device
        // gives bytes without end: fail by name instead.
        const fixtures::Watchdog watchdog("the help page with a pipe and a device among its pictures", kPageLimit);
        ASSERT_TRUE(viewer.Navigate(help + "/index.htm"));
        (void)viewer.grab();  // lays the page out, pictures and all
    }
    EXPECT_TRUE(viewer.toPlainText().contains(QStringLiteral("guide page")));
    EXPECT_FALSE(viewer.Navigate(help + "/huge.htm"));
    EXPECT_TRUE(viewer.toPlainText().startsWith(QStringLiteral("The help page cannot be shown:")));
    rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    EXPECT_LE(after.ru_maxrss - before.ru_maxrss, 256 * 1024);
}

}  // namespace
}  // namespace startup_test
