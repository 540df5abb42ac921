#pragma once
#include "app/look/state.h"

namespace look {

// The five skins' colours, stored once at start-up before anything is drawn.
void FillSkinTable();

// Colour n (1..9) of the current skin.
unsigned SkinColor(int n);

// True once the start-up has stored the skin colours: nothing is painted
// from the table before that.
bool SkinTableReady();
// The current skin, kept inside 0..4 whatever the variable holds.
int CurrentSkin();

}  // namespace look
