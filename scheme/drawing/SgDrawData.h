#pragma once
// The kinds of draw data a drawn symbol carries while its scheme is drawn:
// what its drawing produced and what later passes need of it. A symbol holds
// one object of one kind; the getters on SG::tSymbol cast it at run time, so
// each class needs its virtual destructor and nothing else virtual.

#include "platform/arx/AcDbObjectId.h"
#include "scheme/model/SgSymbolChain.h"
#include "scheme/model/SgSymbolDrawData.h"

#include <memory>
#include <vector>

namespace SgDraw {

// The index of a medium's record in the per-run arrays (the universal bit
// 0x400 is ignored): 1 and 8 give 0, 2 and 16 give 1, 32 gives 2, others 0.
int RunIndexOf(int medium);

// A valve or other armature on a pipe: its state per pipe run.
class tArmature : public SG::tSymbolDrawData {
public:
    struct tMedium {
        AcDbObjectId Block;                         // drawn for this medium
        std::unique_ptr<SG::tSymbolChain> SubChain; // behind the armature

        // The chain becomes the record's sub-chain at that height above the armature.
        void SetSubChain(SG::tSymbolChain* chain, int height);
        // The drawn block cleared; the sub-chain stays.
        void Reset();
    };

    ~tArmature() override = default;
    // The record of the medium's run; null outside the array unless
    // `create`, which grows the array and makes a missing record.
    tMedium* GetMedium(int medium, BOOL create);

    std::vector<std::unique_ptr<tMedium>> Media;
};

// A T-piece: its two branch chains per pipe run.
class tTPeace : public SG::tSymbolDrawData {
public:
    struct tMedium {
        // Slot 0: the branch of connection mode 3; slot 1: of mode 5.
        std::unique_ptr<SG::tSymbolChain> Branches[2];
    };

    ~tTPeace() override = default;
    // The record of the medium's run, made when missing.
    tMedium* GetMedium(int medium);

    std::vector<std::unique_ptr<tMedium>> Media;
};

} // namespace SgDraw
