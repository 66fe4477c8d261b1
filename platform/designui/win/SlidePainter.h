#pragma once
// Paints a slide into a rectangle of a device context: the slide's unit
// square becomes the largest square centred in the rectangle, y upwards.

#include "platform/mfc/win/Geometry.h"
#include "platform/mfc/win/WinDef.h"

class CDC;
class SlideFile;

void PaintSlide(CDC& dc, const SlideFile& slide, const CRect& box, COLORREF colour);
