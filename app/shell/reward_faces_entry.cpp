/*
 * Records the reward sound's button face and captions in RewardFaces.
 */
#include "app/shell/reward_faces_entry.h"

void PaintSoundButtonFace(int cell) {
    // A cell of zero or less is ignored, so 0 still means nothing has been painted.
    if (cell > 0) RewardFaces.picBFOnOffCell = cell;
}

void SetRewardSchemeCaption(const std::string& caption) { RewardFaces.labSetting8 = caption; }

void SetSoundLRCaption(const std::string& caption) { RewardFaces.labLR = caption; }

void SetHemisphereCaptions(const std::string& left, const std::string& right) {
    RewardFaces.labLeftH = left;
    RewardFaces.labRightH = right;
}
