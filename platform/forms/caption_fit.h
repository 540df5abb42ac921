#pragma once
// Captions kept inside their place. A translated text may be longer than
// the place its window gives it; rather than run under its neighbour or be
// cut at an edge, the face steps down from its designed size until the text
// is no wider than the room, but never below a floor that still reads. A
// text that does not fit even at the floor needs a shorter wording.
#include <QString>

#include <functional>

namespace platform {

class Label;
class CommandButton;

// The smallest face a fitted caption takes, in points.
inline constexpr double kCaptionFloorPoints = 7.5;

// The largest size from `points` down, in quarter points, at which
// widthAt(size) is no more than `room`; `floor` when none is (and `points`
// when it is below the floor already).
double FittedPoints(double points, double floor, double room, const std::function<double(double)>& widthAt);

// An auto-sized label at the fitted size for its caption: its right edge no
// further than roomTwips from its left. Returns the size it took.
double FitLabel(Label& label, double points, double roomTwips, double floor = kCaptionFloorPoints);

// A button whose caption fits between the margins its style keeps.
double FitButtonCaption(CommandButton& button, double points, double floor = kCaptionFloorPoints);

}  // namespace platform
