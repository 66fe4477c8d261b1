#pragma once
// What the scheme generator paints between its cells for one storey row:
// the selected strang's pipes, the branch and drop lines of its symbol
// groups, section texts, the storey text and, in the bottom row, the
// connection pieces to the neighbouring strangs. Painting leaves the
// geometry behind that the mouse handling hits (never stored in the scheme).

#include "platform/mfc/win/Geometry.h"
#include "scheme/editor/GeneratorGrid.h"

#include <array>
#include <map>
#include <tuple>
#include <vector>

class CDC;
class CFont;
class CSgFiler;
namespace SG {
struct tStrangSide;
struct tSymbolGroup;
} // namespace SG

// An axis-parallel line of the painting, in client pixels; all 0: none.
struct tGeneratorSegment {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool IsEmpty() const { return x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0; }
    bool IsZeroLength() const { return x1 == x2 && y1 == y2; }
    // Less than 3 pixels from the line and strictly between its ends.
    bool Hit(int x, int y) const;
    bool operator==(const tGeneratorSegment&) const = default;
};

struct tGeneratorSymbolHit {
    tGeneratorSegment Branch; // from the previous point to the cell centre
    tGeneratorSegment Drop;   // from the cell's bottom down to the branch line
    bool LastOfGroup = false;
};

struct tGeneratorHitGeometry {
    using Key = std::tuple<int, int, int, int>; // storey, strang, side, key
    std::map<Key, tGeneratorSymbolHit> Symbols;
    std::map<int, tGeneratorSegment> Riser;      // by storey: the first medium's pipe
    std::array<tGeneratorSegment, 2> Connections; // bottom row: left, right piece

    const tGeneratorSymbolHit* Find(int storey, int strang, int side, int key) const;
};

struct tRowPaintContext {
    CSgFiler* Scheme = nullptr;
    const CGeneratorGrid* Grid = nullptr;
    tGridRect NameEdit;      // the strang name edit below the bottom row
    CFont* TextFont = nullptr;
    int WaterHeaterMode = 1;
};

// The media of the net in drawing order: heating supply and return, cold
// and warm water with circulation, gas, waste water.
std::vector<int> GetNetMediaOrder(int netType);
// The media the strang uses, in drawing order.
std::vector<int> GetStrangMedia(const CSgFiler& scheme, int strang);

// Paints the grid row; an invalid row, storey or strang ends it after the
// clearing. Symbol groups are rebuilt when missing or while the scheme is
// marked modified.
void PaintGeneratorRow(CDC& dc, int row, const tRowPaintContext& context, tGeneratorHitGeometry& hits);
