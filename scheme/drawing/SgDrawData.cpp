#include "scheme/drawing/SgDrawData.h"

#include "scheme/model/SgMedium.h"
#include "scheme/model/SgSymbol.h"

namespace SgDraw {

int RunIndexOf(int medium) { return SG::MediumToRunIndex(static_cast<unsigned int>(medium)); }

void tArmature::tMedium::SetSubChain(SG::tSymbolChain* chain, int height)
{
    SubChain.reset(chain);
    if (!chain) return;
    chain->ArmatureChain = 1;
    chain->Level = height;
}

void tArmature::tMedium::Reset() { Block = AcDbObjectId::kNull; }

tArmature::tMedium* tArmature::GetMedium(int medium, BOOL create)
{
    const size_t index = static_cast<size_t>(RunIndexOf(medium));
    if (index >= Media.size()) {
        if (!create) return nullptr;
        Media.resize(index + 1);
    }
    if (!Media[index] && create) Media[index] = std::make_unique<tMedium>();
    return Media[index].get();
}

tTPeace::tMedium* tTPeace::GetMedium(int medium)
{
    const size_t index = static_cast<size_t>(RunIndexOf(medium));
    if (index >= Media.size()) Media.resize(index + 1);
    if (!Media[index]) Media[index] = std::make_unique<tMedium>();
    return Media[index].get();
}

} // namespace SgDraw

namespace SG {

namespace {
template <class T>
T* DrawDataAs(tSymbol& symbol, BOOL create)
{
    if (!symbol.RunTime.DrawData) {
        if (!create) return nullptr;
        symbol.RunTime.DrawData = std::make_unique<T>();
    }
    return dynamic_cast<T*>(symbol.RunTime.DrawData.get());
}
} // namespace

SgDraw::tArmature* tSymbol::GetArmature(BOOL create) { return DrawDataAs<SgDraw::tArmature>(*this, create); }
SgDraw::tTPeace* tSymbol::GetTPeace(BOOL create) { return DrawDataAs<SgDraw::tTPeace>(*this, create); }

} // namespace SG
