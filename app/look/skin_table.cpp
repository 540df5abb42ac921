/*
 * Stores the five skins' nine colours into the shared Look state at start-up and reads them back
 * for the current skin. Every reader clamps a skin index outside 0..4 to skin 0, and
 * SkinTableReady tells whether the table has been filled yet.
 */
#include "app/look/skin_table.h"

#include "app/look/state.h"

namespace look {

void FillSkinTable() {
    // Rows are colours 1..9, columns skins 0..4.
    static constexpr unsigned kColors[9][5] = {
        {0xA46756, 0x95646F, 0x95646F, 0x717171, 0x8E8E8E},
        {0xF7B6A4, 0x95646F, 0xEDAEC4, 0x717171, 0x8E8E8E},
        {0xF7B8A4, 0xE0E0E0, 0xEDAEC4, 0xC9D1D1, 0xBEBEBE},
        {0x893523, 0xE9EEEE, 0x7A4162, 0xB1B5B5, 0x424242},
        {0xFFFFFF, 0x323ABF, 0xFFFFFF, 0xB95000, 0x46AFFF},
        {0xFA7AB3, 0x4149CE, 0xE197E6, 0xC7771C, 0x3888E3},
        {0x893523, 0xC8D2D2, 0x7A4162, 0xC9D1D1, 0x362E2E},
        {0xB5EB81, 0xA46B79, 0xDAD391, 0x505050, 0xAFAFAF},
        {0xB5EB81, 0xA46B79, 0xDAD391, 0x505050, 0xAFAFAF},
    };
    // The table is written transposed: row n - 1, column skin goes to SkinTable[skin].Color[n], so
    // Color[0] keeps its zero.
    for (int skin = 0; skin < 5; ++skin)
        for (int n = 1; n <= 9; ++n) Look.SkinTable[skin].Color[n] = kColors[n - 1][skin];
}

// A slot outside 1..9 yields 0. With SkinIndex 7 and n = 5, the skin falls back to 0 and the
// result is skin 0's colour 5.
unsigned SkinColor(int n) {
    const int skin = Look.SkinIndex >= 0 && Look.SkinIndex < 5 ? Look.SkinIndex : 0;
    return n >= 1 && n <= 9 ? Look.SkinTable[skin].Color[n] : 0;
}

// Any non-zero colour in any skin counts, so only an all-zero table, as a fresh LookState holds,
// reads as not ready.
bool SkinTableReady() {
    for (const auto& skin : Look.SkinTable)
        for (std::uint32_t c : skin.Color)
            if (c != 0) return true;
    return false;
}

int CurrentSkin() { return Look.SkinIndex >= 0 && Look.SkinIndex <= 4 ? Look.SkinIndex : 0; }

}  // namespace look
