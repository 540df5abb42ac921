#pragma once
// The layout in effect: the live states, H/V options and visibility of the
// module panels and the canvas, the rectangles kept for maximise and restore
// and the View menu's preview. Plain data; the routines that store, restore,
// load and save layouts are in app/shell/layout.h.
#include <array>
#include <cstdint>

namespace shell {

// The records kept for maximise and restore and for the View menu's preview:
// whole twips. Width 0 in a stored record means nothing is stored.
struct StoredRecord {
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    std::int32_t HV = 1;
    std::int32_t State = 1;
    bool Visible = true;
    bool operator==(const StoredRecord&) const = default;
};

// The preview before any entry was read: nothing to draw.
inline std::array<StoredRecord, 11> EmptyPreview() {
    std::array<StoredRecord, 11> records{};
    for (StoredRecord& r : records) r.Visible = false;
    return records;
}

struct LayoutState {
    std::array<StoredRecord, 11> StoredLayout{};
    std::array<StoredRecord, 11> ConfigPreview = EmptyPreview();
    std::array<int, 11> ModuleState{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<int, 11> ModuleHV{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<bool, 5> ModuleVisible{true, true, true, true, true};
    bool operator==(const LayoutState&) const = default;
};

}  // namespace shell

inline shell::LayoutState Layout;
