/*
 * Steps a caption's point size down from its designed size in quarter points until a measured
 * width fits the room, stopping at the floor. FitLabel measures by resizing the label itself and
 * reading its width; FitButtonCaption measures a copy of the font against the contents rectangle
 * the style leaves.
 */
#include "platform/forms/caption_fit.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>

#include "platform/forms/controls.h"

namespace platform {

namespace {
constexpr double kStepPoints = 0.25;
}

double FittedPoints(double points, double floor, double room, const std::function<double(double)>& widthAt) {
    if (points <= floor) return points;
    // Quarter points from the designed size down: at most a few dozen widths.
    const int steps = static_cast<int>(std::floor((points - floor) / kStepPoints + 1e-9));
    for (int k = 0; k <= steps; ++k) {
        const double size = points - k * kStepPoints;
        if (widthAt(size) <= room) return size;
    }
    return floor;
}

double FitLabel(Label& label, double points, double roomTwips, double floor) {
    const double size = FittedPoints(points, floor, roomTwips, [&label](double p) {
        label.SetFontSize(p);
        return label.Width();
    });
    label.SetFontSize(size);
    return size;
}

double FitButtonCaption(CommandButton& button, double points, double floor) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.features = button.isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    const double room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
    const QString caption = button.text();
    QFont font = button.font();
    const double size = FittedPoints(points, floor, room, [&font, &caption](double p) {
        font.setPointSizeF(p);
        return QFontMetricsF(font).horizontalAdvance(caption);
    });
    button.SetFontSize(size);
    return size;
}

}  // namespace platform
