#pragma once
// Steps the heating symbols' drawings share: inserting a symbol's block with
// its extents kept relative to its point, naming the media of universal
// connection points, and exploding a heat source into its connection lines.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGeScale3d.h"
#include "platform/mfc/Types.h"

#include <initializer_list>
#include <utility>

class CSgDrawing;
namespace SG {
struct tSymbol;
}

namespace HeatingSymbols {

// The reference's extents relative to the symbol's insertion point, as the
// symbol keeps them.
void TakeRelativeExtents(SG::tSymbol& symbol, const AcDbObjectId& ref);
// Inserts the symbol's block (loaded with `assignLayers`) at its point on
// its layer; null when the block or the insertion fails.
AcDbObjectId InsertWithExtents(CSgDrawing& drawing, SG::tSymbol& symbol, const AcGeScale3d& scale, BOOL assignLayers,
                               double rotation);
// The text of each universal connection attribute of the reference whose tag
// is listed; the number of attributes changed.
int SetConnectionTexts(const AcDbObjectId& ref, std::initializer_list<std::pair<const char16_t*, const char16_t*>> texts);
// Explodes the inserted reference into the symbol's heater-connection draw
// data, moves the parts off layer "0" onto the symbol's layer and erases the
// reference; FALSE (the reference stays the symbol's entity) when it does
// not come apart.
BOOL ExplodeHeatSource(CSgDrawing& drawing, SG::tSymbol& symbol, const AcDbObjectId& ref);

} // namespace HeatingSymbols
