#pragma once
// The module tab window's own pictures, drawn in code: the strip of
// eleven 20-pixel browser images (bitmap 4088; 0 back, 1 forward, 2 stop,
// 3 refresh, 4 home, 9 close) and the element activation images for the
// states on, off and partly.

#include <QImage>

constexpr int ModuleTabImageSize = 20;

QImage ModuleTabBrowserStrip();
// The cursors' size; the hot spot of the splitter cursor is its centre.
constexpr int ModuleTabCursorSize = 32;

// state 1 on, 0 off, anything else partly.
QImage ModuleTabActivationImage(int state);
// The splitter cursor (resource 30980): two bars with arrows to both sides; hot spot in the middle.
QImage ModuleTabSplitterCursor();
