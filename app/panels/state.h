#pragma once
// The panels' program-wide state: what the four analysis panels remember
// between calls (the drag anchors, what each drawing drew last, the
// coherence column mapping) and the slider tracks of the settings window.
// Plain data; the routines that read the tracks are in
// app/panels/panel_state.h.
#include <cstdint>
#include <string>

namespace panels {

// One slider of the settings window: the track line's ends and the knob's
// width (twips of the slider picture), and the caption its value label
// shows. The settings window sets the geometry from its controls and shows
// the caption; the defaults are the designed sizes.
struct SliderTrack {
    double x1 = 120;
    double x2 = 1800;
    double knobWidth = 135;
    std::string caption;
    bool operator==(const SliderTrack&) const = default;
};

}  // namespace panels

struct PanelState {
    // ---- input traces ----
    double TraceXScale = 0.0;
    double TraceDragStartX = 0;
    std::int16_t TraceDragStartSecond = 0;
    std::int16_t TraceStepZone = 0;
    double TraceStepSeconds = 1;
    double TraceDragScale = 0;

    // ---- spectrum drags ----
    float FrequencyDragStartY = 0;
    std::int16_t FrequencyDragBaseHz = 0;
    bool FrequencyAnchored = false;  // a hover or a press has set the anchor
    float SpectrumGainDragStartX = 0;
    double SpectrumGainDragValue = 0;
    std::int16_t SpectrumGainDragBase = 0;
    std::int16_t SpectrumGainLastApplied = 0;

    // ---- coherence ----
    double GcXScale = 0;
    double GcXOffset = 0;
    float GcGainDragStartY = 0;
    double GcGainDragValue = 0;
    std::int16_t GcGainDragBase = 0;
    std::int16_t GcGainLastApplied = 0;

    // ---- history ----
    std::int32_t LastHistorySecond[2] = {0, 0};
    std::int16_t LastHistoryGain[2] = {0, 0};
    std::int16_t LastHistorySpan[2] = {0, 0};
    float HistoryDragStartX = 0;
    float HistoryDragStartY = 0;
    double HistoryGainPosition = 0;
    double HistorySpanPosition = 0;
    std::int16_t HistoryGainStartPosition = 0;
    std::int16_t HistorySpanStartPosition = 0;
    std::int16_t HistoryGainAppliedPosition = 0;
    std::int16_t HistorySpanAppliedPosition = 0;

    // ---- the settings window's sliders (their panel side) ----
    panels::SliderTrack SpectrumDepthTrack, SpectrumSpacingTrack;
    panels::SliderTrack GcDepthTrack, GcSpacingTrack;
    panels::SliderTrack HistoryAveragingTrack;
    // Values each slider applied last; a knob drag redraws only on a change.
    std::int16_t SpectrumDepthApplied = -1, SpectrumSpacingApplied = -1;
    std::int16_t GcDepthApplied = -1, GcSpacingApplied = -1;

    // ---- first paint ----
    bool FirstPaintPending = false;  // timPrintFirst still enabled
    bool operator==(const PanelState&) const = default;
};

inline PanelState Panel;
