#pragma once
// The project core's images of the element trees: 16 x 16 pixels, two per
// kind of element in the order of KivTreeIcon (its own, then the alternate
// one, drawn paler). Made once, drawn in code; it lives as long as the process.

class CImageList;

CImageList* kivGetTreeImageList();
