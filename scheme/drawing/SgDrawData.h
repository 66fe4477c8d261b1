#pragma once
// The kinds of draw data a drawn symbol carries while its scheme is drawn:
// what its drawing produced and what later passes need of it.

#include "platform/arx/AcDbObjectId.h"
#include "scheme/model/SgMedium.h"
#include "scheme/model/SgSymbol.h"
#include "scheme/model/SgSymbolChain.h"
#include "scheme/model/SgSymbolDrawData.h"

#include <memory>
#include <vector>

namespace SgDraw {

// A valve or other armature on a pipe: its state per pipe run.
class tArmature : public SG::tSymbolDrawData {
public:
    // The armature in one pipe run: its block and the chain hanging behind it.
    struct tMedium {
        AcDbObjectId Block;
        std::unique_ptr<SG::tSymbolChain> SubChain;
        int SubChainHeight = 0;

        // Takes the chain as the sub-chain behind the armature.
        void SetSubChain(SG::tSymbolChain* chain, int height)
        {
            SubChain.reset(chain);
            SubChainHeight = height;
        }
        // Forgets what was drawn; the sub-chain stays.
        void Reset() { Block = AcDbObjectId::kNull; }
    };

    ~tArmature() override = default;

    // The record of the medium's run; created when asked, else null when missing.
    tMedium* GetMedium(int medium, BOOL create)
    {
        const size_t i = static_cast<size_t>(SG::MediumToRunIndex(medium));
        if (i >= Media.size()) {
            if (!create) return nullptr;
            Media.resize(i + 1);
        }
        if (!Media[i] && create) Media[i] = std::make_unique<tMedium>();
        return Media[i].get();
    }

    std::vector<std::unique_ptr<tMedium>> Media; // by run index
};

// A T-piece: per pipe run the branches cut out of its chain.
class tTPeace : public SG::tSymbolDrawData {
public:
    // Slot 0 the branch of connection mode 3, slot 1 that of mode 5.
    struct tMedium {
        std::unique_ptr<SG::tSymbolChain> Branch[2];
    };

    ~tTPeace() override = default;

    tMedium* GetMedium(int medium)
    {
        const size_t i = static_cast<size_t>(SG::MediumToRunIndex(medium));
        if (i >= Media.size()) Media.resize(i + 1);
        if (!Media[i]) Media[i] = std::make_unique<tMedium>();
        return Media[i].get();
    }

    std::vector<std::unique_ptr<tMedium>> Media; // by run index
};

// The symbol's draw data as that kind, created when the symbol has none and
// create is set; null when it carries draw data of another kind.
template <class T>
T* GetDrawDataAs(SG::tSymbol& symbol, BOOL create)
{
    if (!symbol.RunTime.DrawData) {
        if (!create) return nullptr;
        symbol.RunTime.DrawData = std::make_unique<T>();
    }
    return dynamic_cast<T*>(symbol.RunTime.DrawData.get());
}

} // namespace SgDraw
