#pragma once

#include "art/brushes/brush_canvas.h"

// The designs of each palette, as tables of parameters, painted onto a canvas in palette order.
namespace art {

int StripCount();
void PaintStrip(int index, BrushCanvas& canvas);

int TribalCount();
void PaintTribal(int index, BrushCanvas& canvas);

int LogoCount();
void PaintLogo(int index, BrushCanvas& canvas);

/// A repeatable number in 0..1 for the `index`th draw of `seed`.
float Scatter(int seed, int index);

}  // namespace art
