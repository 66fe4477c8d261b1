#pragma once
// The kinds of draw data a drawn symbol carries while its scheme is drawn:
// what its drawing produced and what later passes need of it.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/cadkit/tLineSeg.h"
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/model/SgSymbolChain.h"
#include "scheme/model/SgSymbolDrawData.h"

#include <memory>
#include <vector>

namespace SgDraw {

// --- dr-connect: the records the connections and the chain drawing fill ---

// A valve or other armature on a pipe: its state per pipe run.
class tArmature : public SG::tSymbolDrawData {
public:
    // What the armature drew for one medium.
    struct tMedium {
        AcDbObjectId Block;                       // null until drawn
        SG::AttrConnList Conns;                   // the block's connection points
        std::unique_ptr<SG::tSymbolChain> SubChain; // the chain hanging behind it
        SG::tAttrConn* Chosen = nullptr;          // the fixed connection; not owned

        // Takes the chain and keeps the builder's number in it.
        void SetSubChain(SG::tSymbolChain* chain, int height);
        // Block, connections and chosen connection go; the sub-chain stays.
        void Reset();
    };

    ~tArmature() override = default;

    // The record of the medium's run; created (and the array grown) when asked.
    tMedium* GetMedium(unsigned int medium, BOOL create);
    tMedium* FindMedium(unsigned int medium) { return GetMedium(medium, FALSE); }

    std::vector<std::unique_ptr<tMedium>> Media;   // by run index
};

// A heat source's or consumer's connection lines and points, one slot per medium.
class tHeaterConn : public SG::tSymbolDrawData {
public:
    ~tHeaterConn() override = default;

    // 8 → 0, 16 → 1, 32 → 2, 1 → 3, 2 → 4, 8192 → 5; -1 for any other.
    static int GetSlot(unsigned int medium);
    // The slot's line read as a segment; FALSE without slot or line.
    BOOL GetLine(unsigned int medium, tLineSeg& out) const;

    AcDbObjectId Lines[6];
    AcGePoint3d Points[6];
};

// A T-piece: the branch chains per pipe run.
class tTPeace : public SG::tSymbolDrawData {
public:
    struct tMedium {
        // Slot 0 the branch of connection mode 3, slot 1 that of mode 5.
        std::unique_ptr<SG::tSymbolChain> Branch[2];
    };

    ~tTPeace() override = default;

    // The record of the medium's run, created when missing.
    tMedium* GetMedium(unsigned int medium);

    std::vector<std::unique_ptr<tMedium>> Media;   // by run index
};

} // namespace SgDraw
