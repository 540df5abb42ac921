#pragma once
// Program-wide state of the look: the skins' colours and which skin shows.
// Plain data on the floor under every window, so any window may read the
// current skin; it changes through the look's and the settings' routines.
#include <array>
#include <cstdint>

struct LookState {
    // Colours 1..9 of each skin (&HBBGGRR); element 0 is unused.
    struct SkinColors {
        std::array<std::uint32_t, 10> Color{};
        bool operator==(const SkinColors&) const = default;
    };
    std::array<SkinColors, 5> SkinTable{};  // filled once at start-up by FillSkinTable
    std::int16_t SkinIndex = 0;         // 0..4
    std::int16_t PendingSkinIndex = 0;  // the settings window's choice until applied
    bool operator==(const LookState&) const = default;
};

inline LookState Look;

namespace look {

// The slots of a skin's colours (SkinColors::Color, SkinColor).
inline constexpr int kSkinTopBarLit = 1;    // the main top bar under the pointer
inline constexpr int kSkinTitleBar = 2;     // the title bars
inline constexpr int kSkinBorder = 3;       // the panels' border and sizers
inline constexpr int kSkinGrid = 4;         // the panels' grid lines
inline constexpr int kSkinTrace = 5;        // the traces and curves
inline constexpr int kSkinFill = 6;         // the areas under the curves
inline constexpr int kSkinLabelBack = 7;    // the hemisphere labels' ground
inline constexpr int kSkinLabelText = 8;    // their text and the scales'
inline constexpr int kSkinDisplayText = 9;  // the display boxes' text

// The look as the program starts: no skin colours stored yet, skin 0, no
// picture drawn.
void ResetLookState();

}  // namespace look
