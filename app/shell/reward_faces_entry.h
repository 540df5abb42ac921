#pragma once
// The faces and captions the reward sound changes, until the windows that
// show them exist: each call keeps what it was given in RewardFaces, so the
// windows can take it over and tests can read it.
#include <string>

struct RewardFacesEntryState {
    int picBFOnOffCell = 0;     // cell of picBFOnOffSrc last painted on the sound button; 0 none yet
    std::string labSetting8;    // the settings window's scheme caption
    std::string labLR;          // the settings window's left/right mode caption
    std::string labLeftH;       // the main window's captions over the history panels
    std::string labRightH;
};

inline RewardFacesEntryState RewardFaces;

// PaintSpriteTile(picBFOnOff, picBFOnOffSrc, cell): the sound button's face,
// cell 2 off, cell 4 on.
void PaintSoundButtonFace(int cell);
// labSetting(8).Caption.
void SetRewardSchemeCaption(const std::string& caption);
// labLR.Caption.
void SetSoundLRCaption(const std::string& caption);
// labLeftH.Caption and labRightH.Caption.
void SetHemisphereCaptions(const std::string& left, const std::string& right);
