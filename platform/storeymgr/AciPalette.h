#pragma once
// The 256-colour index palette of drawings as 0xRRGGBB. Index 7 (white on a
// dark screen) is black here: the view and the printout show white paper.

#include <cstdint>

// 0 (by block) and 256 (by layer) have no colour of their own: black.
std::uint32_t aciToRgb(int index);
