#pragma once
// The faces and captions the reward sound changes: the settings window's
// sound switch, scheme caption and left/right label, and the main window's
// captions over the history panels.
#include <string>

namespace feedback {

// PaintSpriteTile(picBFOnOff, picBFOnOffSrc, cell): the sound button's face,
// cell 2 off, cell 4 on.
void PaintSoundButtonFace(int cell);
// labSetting(8).Caption.
void SetRewardSchemeCaption(const std::string& caption);
// labLR.Caption.
void SetSoundLRCaption(const std::string& caption);
// labLeftH.Caption and labRightH.Caption.
void SetHemisphereCaptions(const std::string& left, const std::string& right);

}  // namespace feedback
