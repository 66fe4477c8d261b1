#pragma once
// The program names drawings by Windows-style paths to ".dwg" files
// ("Symbol Toolbars\\Heizung\\Symbols\\H_701.dwg"). On disk every drawing is
// a DXF file at the same place. ToDiskPath is the one mapping between the
// two: every load, insert and existence test of a drawing goes through it.

#include "platform/mfc/CString.h"

// `programPath` with every '\\' turned into '/' and a final ".dwg" (any
// letter case) replaced by ".dxf"; nothing else changes (no folder is
// resolved, other extensions stay).
CString ToDiskPath(const CString& programPath);
