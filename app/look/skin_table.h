#pragma once
namespace shell {

// The five skins' colours, stored once at start-up before anything is drawn.
void FillSkinTable();

// Colour n (1..9) of the current skin.
unsigned SkinColor(int n);

}  // namespace shell
