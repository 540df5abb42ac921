// The settings window's captions fitted to their places. The places are
// the window's design; the texts come from the language pack and may be
// longer in another language than in English, so each caption takes the
// largest face, from its designed one down, that keeps it before the
// control on its right or the edge of its page.
#include "app/feedback/frm_settings.h"
#include "platform/forms/caption_fit.h"
#include "platform/numbers.h"

namespace {

constexpr int kDesignTwipsPerPixel = 15;
// Kept free between a caption and what follows it, in design twips.
constexpr double kGapTwips = 60;
constexpr double kPageLabelPoints = 12, kTitlePoints = 18, kCaptionPoints = 9.75;
// The averaging caption's widest value.
constexpr int kLongestAveraging = 20;

}  // namespace

double FrmSettings::ScreenScale() { return static_cast<double>(platform::TwipsPerPixelX()) / kDesignTwipsPerPixel; }

void FrmSettings::FitCaptions() {
    // The window keeps its design in pixels at any screen resolution, its
    // faces included (ScaleFormToScreen).
    const double sx = ScreenScale();
    const double gap = kGapTwips * sx;
    const double floor = platform::kCaptionFloorPoints * sx;
    auto fit = [&](platform::Label& l, double points, double right) {
        platform::FitLabel(l, points * sx, right - gap - l.Left(), floor);
    };
    const double pageRight = picSettings(1).Width();

    labM.ForEach([&](int, platform::Label& l) { fit(l, kPageLabelPoints, picBG.Width()); });
    fit(labTitle, kTitlePoints, picClose.Left());
    labTab.ForEach([&](int, platform::Label& l) { fit(l, kPageLabelPoints, pageRight); });

    // General page: the left column ends at the skin preview, its caption
    // and its hint; the link to the language page at the check of the
    // background option below the preview.
    for (int n : {0, 1, 2}) fit(labToggle(n), kCaptionPoints, imSkinSelBg.Left());
    labToggle.ForEach([&](int n, platform::Label& l) {
        if (n > 2) fit(l, kCaptionPoints, n == 15 ? imToggle(16).Left() : pageRight);
    });
    labSetting.ForEach([&](int n, platform::Label& l) {
        // The scheme's description (8) is written by the scheme choice, not
        // by the language.
        if (n == 8) return;
        double right = pageRight;
        if (n == 1) right = imToggle(3).Left();
        if (n == 7) right = labSetting(9).Left();   // reward scheme | threshold
        if (n == 12) right = labSetting(13).Left(); // device | instrument
        if (n == 13) right = labSetting(14).Left(); // instrument | sound test
        if (n == 15) right = picCloseLang.Left();
        fit(l, kCaptionPoints, right);
    });

    // The averaging value is rewritten on every drag in the face fitted here
    // for its widest value.
    platform::Label& averaging = sliders[HistoryAveraging]->value;
    const QString shown = averaging.Caption();
    const int sep = shown.lastIndexOf(QStringLiteral(": "));
    if (sep >= 0) {
        averaging.SetCaption(shown.left(sep) + QStringLiteral(": ") + QString::number(kLongestAveraging) +
                             QStringLiteral(" sec."));
    }
    fit(averaging, kCaptionPoints, pageRight);
    averaging.SetCaption(shown);
    fit(labLR, kCaptionPoints, pageRight);
}
