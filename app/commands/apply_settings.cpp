#include "app/commands/apply_settings.h"

#include <cstdint>

#include "app/analysis/state.h"
#include "app/evaluation/evaluation.h"
#include "app/feedback/frm_settings.h"
#include "app/feedback/reward_faces.h"
#include "app/feedback/reward_sound.h"
#include "app/feedback/state.h"
#include "app/look/state.h"
#include "app/panels/coherence_panel.h"
#include "app/panels/history_panel.h"
#include "app/panels/spectrum_panel.h"
#include "app/commands/settings_table.h"
#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/session/text_numbers.h"
#include "app/shell/frm_view_menu.h"
#include "app/shell/shell.h"
#include "app/shell/state.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace commands {

namespace {
// The slider values are small whole numbers already; only the type changes.
std::int16_t ToInt16(double v) { return static_cast<std::int16_t>(platform::RoundHalfEven(v)); }
}  // namespace

void LoadAppSettings() {
    const session::AppSettingsReadStatus st = ReadAppSettings(session::AppSettingsFile());
    if (!st.ok()) {
        SetDefaultAppSettings();
        ApplyAppSettingsToUI();
        if (st.number != platform::ErrCancelled) {
            session::ShowMessageDetail(session::kMsgSettingsUnreadable, session::ReasonShown(st.message, session::AppSettingsFile()), session::MsgOk);
            shell::SetStatusText(session::kTxtStatusError);
        }
        return;
    }
    ApplyAppSettingsToUI();
}

void ApplyAppSettingsToUI() {
    FrmSettings& window = frmSettings();
    window.ShowStoredSettings();
    feedback::ShowRewardScheme(Feedback.RewardScheme);
    // The settings' own caption, fixed; the next language application
    // captions it in that language.
    feedback::SetSoundLRCaption(Feedback.SeparateLeftRightSound ? "L<>R" : "L==R");
    // The switch brings the button and the device into the stored state: a
    // stored "on" opens the device and plays the test chord (or says why it
    // cannot and stays off).
    Feedback.RewardSoundOn = !Feedback.RewardSoundOn;
    feedback::ToggleRewardSound();
    // The settings window's skin choice starts from the skin in effect.
    Look.PendingSkinIndex = Look.SkinIndex;
    // The knobs are clamped into their tracks in place, so the exit keeps
    // what the sliders show.
    Analysis.SpectrumWaterfallSpacing = ToInt16(panels::SpectrumSpacingFromSlider(Analysis.SpectrumSpacingKnob));
    Analysis.SpectrumWaterfallDepth = ToInt16(panels::SpectrumDepthFromSlider(Analysis.SpectrumDepthKnob));
    Analysis.GcWaterfallSpacing = ToInt16(panels::CoherenceSpacingFromSlider(Analysis.GcSpacingKnob));
    Analysis.GcWaterfallDepth = ToInt16(panels::CoherenceDepthFromSlider(Analysis.GcDepthKnob));
    Analysis.HistoryAveragingSeconds = ToInt16(panels::HistoryAveragingFromSlider(Analysis.HistoryAveragingKnob));
    window.PlaceStoredKnobs();
    // The spectrogram's knob and threshold; its knob faces once the window exists.
    evaluation::ApplySpectrogramKnobSetting();
    // The View drop-down sets its ticks itself when it loads.
    if (frmViewMenuSlot().Loaded()) {
        frmViewMenu().imCk(4).SetVisible(Shell.AlignToGrid);
        frmViewMenu().imCk(5).SetVisible(Shell.LockConfig);
    }
}

}  // namespace commands
