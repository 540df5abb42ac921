#pragma once
// The progress page drawn without its window: a white page of the report's
// size with its cover, and percent-of-page pixel places to read it by.
#include <cmath>

#include "app/reports/progress_page.h"
#include "platform/forms/picture_surface.h"
#include "reports/progress_env.h"

namespace progresstest {

// The page's paper: every pixel nothing was drawn on.
constexpr QRgb kPaper = 0xFFFFFFFF;

class PageTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        page.resize(reports::kPageWidthPx, reports::kPageHeightPx);
        page.SetBackColor(0xFFFFFF);
        page.SetAutoRedraw(true);
        page.SetFontName(QStringLiteral("Arial"));
        page.SetFontSize(12);
        cover.resize(112, 46);
        cover.SetBackColor(0xFFFFFF);
        cover.SetAutoRedraw(true);
        width = static_cast<int>(std::nearbyint(page.ScaleWidth()));
    }
    int px(double pct) const { return static_cast<int>(std::nearbyint(pct / 100.0 * reports::kPageWidthPx)); }
    int py(double pct) const { return static_cast<int>(std::nearbyint(pct / 100.0 * reports::kPageHeightPx)); }

    platform::PictureSurface page;
    platform::PictureSurface cover;
    int width = 0;
};

}  // namespace progresstest
