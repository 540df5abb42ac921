#pragma once
// frmCalibrate: the calibration window. Three frames: "Generator" (base
// frequency, partials, amplitude, ratio, the frequency mode, the Phi and
// octave ratio buttons, auto update), "Calibration" (Phi correction, x offset
// and scale, the signal pairs) and "GC Range" (the spectrum's kept bins).
// Borderless and top-most; a drag on its background moves it, "×" closes it
// and puts the recording's own samples back.
#include "app/feedback/calibration.h"
#include "platform/forms/controls.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/registry.h"

class FrmCalibrate : public platform::Form {
    Q_OBJECT
public:
    FrmCalibrate();

    platform::Label labTitle{this};
    platform::Label labClose{this};
    platform::ControlArray<platform::PictureBox> picFrame;  // 0 Generator, 1 Calibration, 2 GC Range
    platform::ControlArray<platform::Label> labFrame;
    // Generator
    platform::HScrollBar hsFreq, hsNum, hsAmp, hsRatio;
    platform::Label labFreq, labNum, labAmp, labRatio;
    platform::ControlArray<platform::OptionButton> opFreq;  // 0 min. freq., 1 max. freq.
    platform::CommandButton comPhi, comOctave;
    platform::CheckBox ckAuto;
    // Calibration
    platform::HScrollBar hsPhiCorr, hsXOffset, hsXScale;
    platform::Label labPhiCorr, labXOffset, labXScale;
    platform::ControlArray<platform::OptionButton> opSV;  // SA-SB, SA-SA', SA'-SB'
    // GC Range
    platform::HScrollBar hsSUB, hsSLB;
    platform::Label labSUB, labSLB, labGCR;

    // The window's values (lost when it closes).
    feedback::Generator generator;
    int phiCorrection = 100;
    double xOffset = 0, xScale = 40;
    int lastModeIndex = 0;

    // Synthesis (unless RecomputeOnly) and the analysis run on the test signal.
    void GenerateTestSignal();
    void ShowGcRange();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_MouseMove(int button, int shift, double x, double y) override;

private:
    void WireBar(platform::HScrollBar& bar, void (FrmCalibrate::*change)());
    // Opens clear of the main menu bar and the input-trace panel.
    void PlaceClearOfItsViews();
    void hsFreq_Change();
    void hsNum_Change();
    void hsAmp_Change();
    void hsRatio_Change();
    void hsPhiCorr_Change();
    void hsXOffset_Change();
    void hsXScale_Change();
    void hsSUB_Change();
    void hsSLB_Change();
    void opFreq_Click(int index);
    void opSV_Click();
    void RatioButton_Click(int ratioBar);
    void AutoUpdate();
    void RecomputeFor(int value, int& last);

    double grabX_ = 0, grabY_ = 0;
};

PLATFORM_FORM(FrmCalibrate, frmCalibrate)
