/*
 * Writes the reward sound's visible state into two windows. The sound switch face, the scheme
 * caption and the left/right label are reached through frmSettings(). The history captions are
 * entries 4 and 5 of the main window's hemisphere labels. Captions arrive as std::string and
 * become QString for the labels.
 */
#include "app/feedback/reward_faces.h"

#include "app/feedback/frm_settings.h"
#include "app/panels/panels.h"
#include "platform/forms/sprite.h"

namespace feedback {

namespace {
// labLeftH and labRightH among the hemisphere labels.
constexpr std::size_t kLeftHistoryLabel = 4, kRightHistoryLabel = 5;
}  // namespace

void PaintSoundButtonFace(int cell) {
    FrmSettings& f = frmSettings();
    platform::PaintSpriteTile(f.picBFOnOff, f.picBFOnOffSrc, cell);
}

void SetRewardSchemeCaption(const std::string& caption) {
    frmSettings().labSetting(8).SetCaption(QString::fromStdString(caption));
}

void SetSoundLRCaption(const std::string& caption) { frmSettings().labLR.SetCaption(QString::fromStdString(caption)); }

void SetHemisphereCaptions(const std::string& left, const std::string& right) {
    const panels::HemisphereLabelSet set = panels::HemisphereLabels();
    // A set with fewer than six labels changes neither caption; each null entry is skipped on its
    // own.
    if (set.labels.size() <= kRightHistoryLabel) return;
    if (platform::Label* l = set.labels[kLeftHistoryLabel]) l->SetCaption(QString::fromStdString(left));
    if (platform::Label* l = set.labels[kRightHistoryLabel]) l->SetCaption(QString::fromStdString(right));
}

}  // namespace feedback
