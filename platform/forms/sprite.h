#pragma once
// Picture strips: the faces of an owner-drawn button stacked top to bottom in
// one image of equal cells, cell 1 at the top. PaintSpriteTile shows one cell
// in a picture box.
#include <QImage>

#include <vector>

#include "platform/forms/picture_surface.h"

namespace platform {

// Stacks the cells (all of one size) into a strip; 380 when there are none
// or their sizes differ.
QImage MakePictureStrip(const std::vector<QImage>& cells);

// Paints cell `cell` (from 1) of the strip into the target: the strip's area
// of the target's own size, taken at y = height × (cell − 1), copied without
// stretching to the target's origin. Nothing is painted for a cell of 0 or
// less, a target without area (ScaleWidth or ScaleHeight not above 0) or a
// cell outside the strip; drawing errors are swallowed, so the face keeps
// its previous look. The strip's picture is used, or its image when it has
// none.
void PaintSpriteTile(PictureSurface& target, const PictureSurface& strip, int cell) noexcept;

}  // namespace platform
