// The time labels of the panels on both sides of the hour: the input panel's
// clock, the trace axis and the history axis show the hours from one hour on,
// whole inside their pictures, in every language.
#include <QImage>

#include <cmath>

#include "app/panels/history_panel.h"
#include "app/panels/input_trace_panel.h"
#include "app/session/language_pack.h"
#include "app/session/language_table.h"
#include "panels_env.h"

namespace panels_test {
namespace {

// Whether `text`, printed alone in the picture's font and fore colour, shows
// whole somewhere in the picture with the top of its cell on pixel row `top`
// (one row either way): at some place the shown picture has that text's ink
// and no other ink of the same colour in the text's cell.
bool ShowsWhole(const PictureBox& pic, const QString& text, int top) {
    platform::PictureSurface ref(std::abs(pic.toPixelX(pic.ScaleLeft() + pic.TextWidth(text)) -
                                          pic.toPixelX(pic.ScaleLeft())),
                                 pic.heightPx());
    const std::uint32_t ink = pic.ForeColor();
    ref.SetBackColor(ink ^ 0xFFFFFFu);
    ref.SetAutoRedraw(true);
    ref.SetScaleMode(platform::ScalePixels);
    ref.SetFontName(pic.FontName());
    ref.SetFontSize(pic.FontSize());
    ref.SetFontBold(pic.FontBold());
    ref.SetForeColor(ink);
    ref.SetCurrentX(0);
    ref.SetCurrentY(0);
    ref.Print(text, false);
    const QImage want = ref.Image();
    int rows = 0;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (platform::FromQRgb(want.pixel(x, y)) == ink) rows = y + 1;
    if (rows == 0) return false;
    const QImage& shown = pic.screenImage();
    for (int y0 = std::max(0, top - 1); y0 <= top + 1 && y0 + rows <= shown.height(); ++y0)
        for (int x0 = 0; x0 + want.width() <= shown.width(); ++x0) {
            bool same = true;
            for (int y = 0; y < rows && same; ++y)
                for (int x = 0; x < want.width() && same; ++x)
                    same = (platform::FromQRgb(want.pixel(x, y)) == ink) ==
                           (platform::FromQRgb(shown.pixel(x0 + x, y0 + y)) == ink);
            if (same) return true;
        }
    return false;
}

class TimeLabels : public PanelsTest {};

TEST_F(TimeLabels, ShowTheHoursFromOneHourOnWholeInTheirPlaces) {
    ASSERT_TRUE(session::LoadLanguagePack());
    // The longest recording the buffers hold ends one second past the hour.
    ASSERT_EQ(session::kMaxSessionSeconds, 3601);
    LoadSines(session::kMaxSessionSeconds);
    const struct {
        int second;
        const char* clock;
        // The trace axis's two newest labels: the position and one second back.
        const char* newest;
        const char* before;
        // Two labels of the history axis: a few seconds back, and the newest,
        // which no label of a time still to come covers.
        const char* historyLabel;
        const char* historyNewest;
    } cases[] = {{3599, "59:59", "59:59", "59:58", "59:50", "59:55"},
                 {3600, "1:00:00", "1:00:00", "59:59", "1:00:00", "59:55"},
                 {3601, "1:00:01", "end", "1:00:00", "1:00:00", "59:55"}};
    for (const int language : {0, 10}) {
        Session.LanguageIndex = language;
        SCOPED_TRACE(session::LanguageName(language));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.second);
            Replay(c.second - 2, c.second);
            ASSERT_TRUE(P().labPTime);
            EXPECT_EQ(P().labPTime->Caption().toStdString(), c.clock);
            // The clock stays centred on the title bar, however wide it is.
            const QRect clock = P().labPTime->geometry();
            const QRect bar = P().labPTime->parentWidget()->rect();
            EXPECT_LE(std::abs(clock.center().x() - bar.center().x()), 1);

            const PictureBox& trace = *P().picIA;
            const int labelTop = trace.toPixelY(trace.TextHeight("0"));
            EXPECT_TRUE(ShowsWhole(trace, c.newest, labelTop)) << c.newest;
            EXPECT_TRUE(ShowsWhole(trace, c.before, labelTop)) << c.before;

            const PictureBox& history = *P().picHisA;
            const int axisTop = history.toPixelY(history.TextHeight("0"));
            EXPECT_TRUE(ShowsWhole(history, c.historyLabel, axisTop)) << c.historyLabel;
            EXPECT_TRUE(ShowsWhole(history, c.historyNewest, axisTop)) << c.historyNewest;
        }
    }
}

}  // namespace
}  // namespace panels_test
