// The status line on the canvas top bar: right-aligned dark text with a
// white shadow one pixel to its left, one text at a time, kept as the last
// text and printed again after the bar is resized; every call yields.
#include "desk_env.h"

#include <QTimer>

#include "app/shell/shell.h"

namespace {

using desktest::Desk;

// Columns of the bar where the printing left the colour over the bar's own
// picture, as [first, last]; -1 when there are none.
std::pair<int, int> ColumnsWith(const platform::PictureSurface& bar, std::uint32_t colour) {
    int first = -1, last = -1;
    const QImage& img = bar.screenImage();
    const QImage& ground = bar.Picture();
    auto printed = [&](int x, int y) {
        const std::uint32_t c = platform::FromQRgb(img.pixel(x, y));
        const bool onGround = x < ground.width() && y < ground.height() && platform::FromQRgb(ground.pixel(x, y)) == c;
        return c == colour && !onGround;
    };
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (printed(x, y)) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

class StatusLine : public Desk {
protected:
    void SetUp() override {
        Desk::SetUp();
        ShowDesk();
    }
    platform::PictureBox& Bar() { return frmCanvas().picTopBarCanvas; }
    int TextWidthPx(const std::string& t) {
        return platform::TwipsToPixelsX(Bar().TextWidth(QString::fromStdString(t)));
    }
};

TEST_F(StatusLine, TextStandsRightAlignedWithAShadowOnePixelLeft) {
    const std::string text = "replay: /data/session one.zrd";
    shell::SetStatusText(text);
    EXPECT_EQ(shell::LastStatusText(), text);
    const int margin = platform::TwipsToPixelsX(150);
    const auto [darkFirst, darkLast] = ColumnsWith(Bar(), 0x404040);
    const auto [whiteFirst, whiteLast] = ColumnsWith(Bar(), 0xFFFFFF);
    ASSERT_GE(darkFirst, 0);
    ASSERT_GE(whiteFirst, 0);
    const int right = Bar().widthPx() - margin;
    EXPECT_LE(darkLast, right);
    EXPECT_GE(darkLast, right - 4);
    EXPECT_NEAR(darkFirst, right - TextWidthPx(text), 3);
    // The shadow shows where the dark text does not cover it, to its left.
    EXPECT_LT(whiteFirst, darkFirst);
    EXPECT_LE(whiteFirst, darkFirst - 1);
    // The text stands on the bar's bottom edge.
    const QImage& img = Bar().screenImage();
    int lowest = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = darkFirst; x <= darkLast; ++x)
            if (platform::FromQRgb(img.pixel(x, y)) == 0x404040) lowest = y;
    EXPECT_GE(lowest, img.height() / 2);
}

TEST_F(StatusLine, ANewTextReplacesTheOldOne) {
    shell::SetStatusText("a rather long status text that reaches far to the left");
    const int longFirst = ColumnsWith(Bar(), 0x404040).first;
    shell::SetStatusText("short");
    const int shortFirst = ColumnsWith(Bar(), 0x404040).first;
    EXPECT_GT(shortFirst, longFirst + 100);
    EXPECT_EQ(shell::LastStatusText(), "short");
}

TEST_F(StatusLine, AWiderTextIsCutOnTheLeftAndAResizePrintsItAgain) {
    std::string wide;
    for (int i = 0; i < 40; ++i) wide += "status ";
    shell::SetStatusText(wide);
    EXPECT_EQ(ColumnsWith(Bar(), 0x404040).first, 0);

    shell::SetStatusText("kept across the arrangement");
    frmFrame().Move(1500, 750, 12000, 7500);
    shell::ArrangeCanvas();
    const auto [first, last] = ColumnsWith(Bar(), 0x404040);
    EXPECT_NEAR(last, Bar().widthPx() - platform::TwipsToPixelsX(150), 4);
    EXPECT_NEAR(first, Bar().widthPx() - platform::TwipsToPixelsX(150) - TextWidthPx("kept across the arrangement"), 3);
}

TEST_F(StatusLine, EveryCallLetsPendingTimersRun) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    shell::SetStatusText("yield");
    EXPECT_TRUE(ran);
}

TEST(StatusLineBeforeCanvas, TheTextIsKeptUntilTheCanvasPrintsIt) {
    formstest::EnsureApp();
    desktest::ResetToDesk();
    ASSERT_FALSE(frmCanvasSlot().Loaded());
    shell::SetStatusText("before the canvas");
    EXPECT_FALSE(frmCanvasSlot().Loaded());
    EXPECT_EQ(shell::LastStatusText(), "before the canvas");
}

}  // namespace
