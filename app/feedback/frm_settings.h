#pragma once
// The settings drop-down under main-menu label 2: a column of page labels
// and nine stacked pages, one in front at a time. Pages come to the front
// on a pointer move over their label. General, input and evaluation options
// are toggles; the display pages carry five sliders and the skin and
// history-style selectors, which act on the panels at once; the reward page
// chooses the scheme and threshold, the sound page the device, the
// instrument and a test sound; the language page switches every caption.
// The window edits program-wide variables only and reads or writes no
// settings file.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/feedback/settings_logic.h"
#include "platform/forms/controls.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/registry.h"
#include "platform/forms/timer.h"

namespace panels {
struct SliderTrack;
}

class FrmSettings : public platform::Form {
    Q_OBJECT
public:
    FrmSettings();

    // One display slider: its frame with the track line, the idle knob that
    // takes the pointer, the knob shown while held, and the value label.
    struct Slider {
        Slider(QWidget* page, int which);
        int which;  // SliderKind
        platform::PictureBox frame;
        platform::Line track;
        platform::PictureBox up;
        platform::PictureBox down;
        platform::Label value;
    };
    enum SliderKind { SpectrumDepth, SpectrumSpacing, GcDepth, GcSpacing, HistoryAveraging, SliderCount };

    platform::Label labTitle{this};
    platform::PictureBox picBG{this};
    platform::ControlArray<platform::Label> labM;  // 1..7
    platform::Line Line1{this};
    platform::PictureBox picClose{this};
    platform::ControlArray<platform::PictureBox> picSettings;  // 1..9
    platform::Timer timSoundsOff{this};

    platform::Image imCk{this};
    platform::Image imCkOver{this};
    platform::ControlArray<platform::Label> labToggle;  // 0..16
    platform::ControlArray<platform::Image> imToggle;   // 0..16
    platform::ControlArray<platform::Label> labSetting; // 0..15
    platform::ControlArray<platform::Label> labTab;     // 1..8
    platform::ControlArray<platform::Label> labLang;    // 0..16
    platform::Image imOK{this};
    platform::PictureBox picCloseLang{this};

    // display
    std::array<std::unique_ptr<Slider>, SliderCount> sliders;
    platform::PictureBox picStyle{this};
    platform::PictureBox picSkinSrc{this};
    platform::Shape imSkinSelBg{this};
    platform::PictureBox picSetStyle{this};
    platform::Label labS8{this};
    platform::PictureBox picHisStyle{this};
    platform::PictureBox picHisStyleSrc{this};

    // reward and sound
    platform::PictureBox picBFOnOff{this};
    platform::PictureBox picBFOnOffSrc{this};
    platform::PictureBox picBFP{this};
    platform::PictureBox picBFPSrc{this};
    platform::Label labPct{this};
    platform::PictureBox picSoundSelect{this};
    platform::PictureBox picSoundSelSrc{this};
    platform::PictureBox picReturn{this};
    platform::PictureBox picReturnSrc{this};
    platform::PictureBox picDevList{this};
    platform::Image imDev{this};
    platform::PictureBox picMidiList{this};
    platform::PictureBox picST{this};
    platform::Label labLR{this};

    // ---- state ----
    int FrontPage = 1;
    feedback::StripSelector SkinSelector{0, 4};
    feedback::StripSelector HistoryStyleSelector{1, 9};
    // Scheme 0 (none chosen) has a face of its own on the strip.
    feedback::StripSelector SchemeSelector{1, 9, true};
    double SliderAnchorX = 0, SliderAnchorLeft = 0;
    // Reward page
    int ShownThreshold = 0;
    double ThresholdAnchorY = 0;
    bool ThresholdDrag = false;
    bool PreparingRewardPage = false;
    // Lists
    double RowHeight = 0;
    int LastDeviceRow = -3;
    bool DevicesPlain = false;
    std::vector<std::string> InstrumentNames;  // line k of the file is entry k + 2
    double InstrumentAnchorY = 0;
    double InstrumentScroll = 0, InstrumentSaved = 0;
    int LastInstrumentPlayed = 0;
    feedback::PadDrag Pad;
    double PadScore = 0;
    bool SoundBusy = false;
    // The test note of the current drag was refused and told: the drag's
    // further moves stay silent. A move without a button ends the drag.
    bool TestNoteRefused = false;

    // Procedures other parts of the program call.
    void ShowPage(int n);
    void ResetPageLabelColours();
    void ResetToggleColours();
    void ResetSettingLabelColours();
    void ClickToggle(int n);
    // The check mark beside the current language; none above the labelled 17.
    void MarkLanguage(int language);
    void ChooseLanguage(int n);
    // What ApplyAppSettingsToUI pushes in: the toggle checks, the history
    // style preview and the selectors' start.
    void ShowStoredSettings();
    // Both knobs of each slider at its stored place, with the value caption.
    void PlaceStoredKnobs();
    void PlaceKnob(SliderKind kind, double left);
    panels::SliderTrack& TrackOf(SliderKind kind);
    void PaintRestFaces();
    void ApplySkin();
    // Reward page (page 6) and sound page (page 9).
    void PrepareRewardPage();
    void DrawSoundThreshold(int scheme, int threshold);
    void DrawMidiDeviceList(int row);
    void DrawInstrumentList(int entry);
    void LoadInstrumentNames();
    int InstrumentCount() const { return static_cast<int>(InstrumentNames.size()); }
    void ShowSoundPage();
    void DrawSoundTestPad();
    // Every caption of the current language within its place on its page:
    // before its neighbour on the right, else before the page's edge.
    void FitCaptions();
    // Screen twips per pixel over the design's 15: what ScaleFormToScreen
    // multiplies every measure and face by.
    static double ScreenScale();
    // The close button: page 1 comes to the front and the window hides.
    void picClose_MouseUp();

protected:
    void Form_Load() override;
    void Form_MouseMove(int button, int shift, double x, double y) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildGeneral();
    void BuildDisplay();
    void BuildSound();
    void ScaleFormToScreen(int designTwipsPerPixel);
    void WireSlider(Slider& s);
    void Slider_MouseMove(Slider& s, int button, double x);
    void Slider_MouseUp(Slider& s);
    void Selector_MouseMove(feedback::StripSelector& sel, bool skin, int button, double x);
    void picSettings_MouseMove(int n);
    void picSettings_MouseUp(int n, int shift);
    void picBFP_MouseMove(int button, double x, double y);
    void picBFP_MouseUp();
    void picDevList_MouseMove(int button, double y);
    void picDevList_MouseDown(double y);
    void picMidiList_MouseMove(int button, double y);
    void picST_MouseMove(int button, double x, double y);
    void PlayTestChord(double score);
    void ReportSoundBusy();
    // The test note before a test chord, on the chosen device, opened first
    // when none is open; a refusal is told once per drag.
    bool TestNoteAccepted();
};

PLATFORM_FORM(FrmSettings, frmSettings)
