#pragma once
// One library block as a drawing: its primitives, connection lines and
// attribute definitions in model space, its nested blocks in the BLOCKS
// section, written with the database's own DXF writer.

#include "platform/arx/AcDbObjectId.h"
#include "tools/symlibgen/Shapes.h"
#include "tools/symlibgen/SymTables.h"

#include <QString>

#include <functional>
#include <vector>

class AcDbDatabase;

namespace symlib {

using RowLookup = std::function<const BlockRow*(const QString& name)>;

// Whether the row's points are label fields (visible attributes with their
// text to fill) rather than connection points.
bool IsLabelRow(const BlockRow& row);

// The row's own geometry (shape and connection lines) and its points. With
// `lookup`, a connection line is cut at the points of a nested block that
// sits on it, as the block is drawn.
bool RowGeometry(const BlockRow& row, ShapeOut& out, QString& why, const RowLookup& lookup = RowLookup());
// The geometry a viewer sees: the row's own and that of its nested blocks,
// placed; for previews and extents.
bool RowPicture(const BlockRow& row, const RowLookup& lookup, std::vector<Prim>& prims, QString& why);

// Fills model space of `db` (a fresh drawing) with the block; FALSE with
// `why` when a nested block is unknown or nests itself.
bool BuildBlockDrawing(AcDbDatabase& db, const BlockRow& row, const RowLookup& lookup, QString& why);
// The block as a definition of `db` (for the contact sheet); null with `why`.
AcDbObjectId AddBlockDefinition(AcDbDatabase& db, const BlockRow& row, const RowLookup& lookup, QString& why);
// The same, written to `path` through the database's writer.
bool WriteBlockFile(const QString& path, const BlockRow& row, const RowLookup& lookup, QString& why);

} // namespace symlib
