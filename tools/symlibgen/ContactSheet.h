#pragma once
// A drawing for review: every block that has a file, inserted once in a
// grid with its name written under it. Millimetre blocks are shown at
// 1/25, so that every block appears at about the size it is drawn in.

#include "tools/symlibgen/BlockDrawing.h"

namespace symlib {

bool WriteContactSheet(const QString& path, const std::vector<BlockRow>& rows, const RowLookup& lookup, QString& error);

} // namespace symlib
