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

// The look as the program starts: no skin colours stored yet, skin 0, no
// picture drawn.
void ResetLookState();

}  // namespace look
