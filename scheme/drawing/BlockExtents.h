#pragma once
// Extents of block definitions and drawn entities: the drawing's include
// point for the piping tools' extents.

#include "scheme/cadtools/BlockExtents.h"
