// The progress page's row labels in every language of the shipped pack:
// each column of labels ends before what stands right of it, so the number
// cells and the left/right bars never print over a label.
#include <QImage>

#include <cmath>

#include "app/reports/progress_page.h"
#include "app/session/language_pack.h"
#include "reports/progress_page_env.h"

namespace progresstest {
namespace {

constexpr int kPackLanguages = 17;

class RowLabels : public PageTest {};

// The first inked pixel of image within the box, as "x, y", or empty.
std::string InkIn(const QImage& image, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (image.pixel(x, y) != kPaper) return std::to_string(x) + ", " + std::to_string(y);
    return {};
}

TEST_F(RowLabels, EveryLanguageKeepsItsLabelsBeforeTheCellsAndBars) {
    for (int s = 1; s <= 2; ++s)
        for (int ch = 1; ch <= 2; ++ch)
            for (int r = 1; r <= 7; ++r) Evaluation.AbsScores(s, ch, r) = Evaluation.SignedScores(s, ch, r) = 88;
    // The section-1 table (number cells from 21.2 %) and the section-3 rows
    // (left/right bars from 21.9 %) carry nothing of the template right of
    // the inner labels; the outer labels end before the inner ones start.
    struct Band {
        const char* name;
        double top, bottom;
    };
    const Band bands[] = {{"scores", 21.0, 45.3}, {"left/right balance", 74.0, 98.0}};
    for (int language = 0; language < kPackLanguages; ++language) {
        SCOPED_TRACE("language " + std::to_string(language) + " " + session::Txt(0));
        Session.LanguageIndex = static_cast<std::int16_t>(language);
        SCOPED_TRACE(session::Txt(455) + " / " + session::Txt(456));
        page.Cls();
        reports::ProgressPage p(page, cover, width);
        p.DrawTemplate();
        const QImage labels = page.Image();
        for (const Band& b : bands) {
            SCOPED_TRACE(b.name);
            EXPECT_EQ(InkIn(labels, px(21.2), py(b.top), px(62), py(b.bottom)), "") << "an inner label in the cells";
            EXPECT_EQ(InkIn(labels, px(13.5) - 2, py(b.top), px(13.5), py(b.bottom)), "")
                << "an outer label runs into the inner column";
        }
        // The score boxes are cleared and printed beside the labels, not
        // over them.
        p.Draw(reports::CurrentProgressPageData());
        const QImage drawn = page.Image();
        for (int y = py(21.0); y < py(45.3); ++y)
            for (int x = 0; x < px(21.2); ++x)
                if (drawn.pixel(x, y) != labels.pixel(x, y)) {
                    ADD_FAILURE() << "a score box over a label at " << x << ", " << y;
                    y = py(45.3);
                    break;
                }
    }
}

}  // namespace
}  // namespace progresstest
