// On demand (PANELS_LOOK_DIR set): the four panels during a replay of a
// small recording, in two skins and with each drag in progress, saved as
// pictures to look at. Each picture is also checked where its pixels are
// known.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QPixmap>

#include <cstdlib>
#include <string>

#include "fixtures/screen.h"
#include "panels_env.h"

namespace panels_test {
namespace {

class PanelsLook : public PanelsTest {
protected:
    void SetUp() override {
        const char* dir = std::getenv("PANELS_LOOK_DIR");
        if (!dir) GTEST_SKIP() << "set PANELS_LOOK_DIR to save the pictures";
        out = dir;
        PanelsTest::SetUp();
    }
    void Save(const std::string& name) {
        // On a real X server the screen itself, as a user sees it, once it
        // has stopped changing; elsewhere the window drawn as it stands.
        platform::DoEvents();
        const QImage shot =
            QGuiApplication::platformName() == "xcb" ? fixtures::SettledScreen() : window->grab().toImage();
        ASSERT_TRUE(shot.save(QString::fromStdString(out + "/" + name + ".png")));
    }
    std::string out;
};

TEST_F(PanelsLook, ReplayInTwoSkinsAndEveryDrag) {
    LoadSines(40);
    // A richer signal than the tests' pure sines, so the waterfalls show more.
    for (int i = 1; i <= 40 * 128; ++i) {
        const double t = (i - 1) / 128.0;
        Session.SampleA[static_cast<std::size_t>(i)] =
            static_cast<float>(14 * std::sin(2 * M_PI * 10 * t) + 8 * std::sin(2 * M_PI * 6.5 * t + 1) +
                               5 * std::sin(2 * M_PI * 21 * t) * std::sin(2 * M_PI * 0.3 * t) + 3 * std::sin(i * 1.7));
        Session.SampleB[static_cast<std::size_t>(i)] =
            static_cast<float>(12 * std::sin(2 * M_PI * 11 * t + 0.5) + 9 * std::sin(2 * M_PI * 4 * t) +
                               6 * std::sin(2 * M_PI * 18 * t) * std::cos(2 * M_PI * 0.2 * t) + 3 * std::cos(i * 2.3));
    }
    for (int skin : {0, 1}) {
        Look.SkinIndex = static_cast<std::int16_t>(skin);
        for (int m = 0; m < 4; ++m) panels::LayoutModuleContents(m, false);
        panels::DrawFrequencyScale(0);
        Replay(1, 25);
        Save("replay-skin" + std::to_string(skin));
        // The newest trace sample of channel A ends at the picture's right side.
        EXPECT_EQ(Px(P().picSB, 1, P().picSB->heightPx() / 2), look::SkinColor(6));
    }
    // Each drag with its button still down.
    auto drag = [&](PictureBox* pic, QPoint from, QPoint to, const std::string& name) {
        Hover(pic, from);
        Press(pic, from);
        DragTo(pic, to);
        Save(name);
        Release(pic, to);
    };
    const int hs = P().picSA->heightPx();
    drag(P().picSA, {P().picSA->widthPx() / 2, hs / 2}, {P().picSA->widthPx() / 2 - 40, hs / 2}, "drag-spectrum-gain");
    drag(P().picSScale, {10, hs / 2}, {10, hs / 2 + 60}, "drag-top-frequency");
    EXPECT_LT(Analysis.SpectrumMaxHz, 64);
    drag(P().picGCA, {50, 40}, {50, 10}, "drag-coherence-gain");
    drag(P().picHisA, {200, 40}, {260, 20}, "drag-history");
    drag(P().picIA, {200, P().picIA->heightPx() - 5}, {300, P().picIA->heightPx() - 5}, "drag-trace");
}

}  // namespace
}  // namespace panels_test
