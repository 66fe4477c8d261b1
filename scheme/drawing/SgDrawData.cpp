/*
 * Keeps per-medium drawing records on symbols and hands them out by kind. A getter on the symbol
 * finds or creates its single draw-data object and casts it to the kind asked for; the caller then
 * picks a record by medium. Armatures and T-pieces index by pipe run, so media can share a record,
 * while heater connections have a slot per medium.
 */
#include "scheme/drawing/SgDrawData.h"

#include "scheme/model/SgMedium.h"
#include "scheme/model/SgSymbol.h"

namespace SgDraw {

int RunIndexOf(int medium) { return SG::MediumToRunIndex(static_cast<unsigned int>(medium)); }

// Takes ownership of the chain and deletes the one held before, so the caller must not pass a
// chain that something else owns. Null just drops the old chain.
void tArmature::tMedium::SetSubChain(SG::tSymbolChain* chain, int height)
{
    SubChain.reset(chain);
    if (!chain) return;
    chain->ArmatureChain = 1;
    chain->Level = height;
}

void tArmature::tMedium::Reset()
{
    Block = AcDbObjectId::kNull;
    Connections.reset();
    Chosen = nullptr;
    Position.reset();
}

// Records sit behind unique_ptr, so pointers handed out earlier survive a resize. Medium 32 on an
// empty array has index 2: with create, the array grows to three and slots 0 and 1 stay null.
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

int tHeaterConn::GetSlot(int medium)
{
    // Matches exact values, not bits: 24 (8 and 16 together) or 8 with 0x400 set gives -1.
    switch (medium) {
    case 8: return 0;
    case 16: return 1;
    case 32: return 2;
    case 1: return 3;
    case 2: return 4;
    case 8192: return 5;
    default: return -1;
    }
}

AcDbObjectId tHeaterConn::GetLine(int medium) const
{
    const int slot = GetSlot(medium);
    return slot < 0 ? AcDbObjectId::kNull : Lines[slot];
}

tTPeace::tMedium* tTPeace::GetMedium(int medium)
{
    const size_t index = static_cast<size_t>(RunIndexOf(medium));
    if (index >= Media.size()) Media.resize(index + 1);
    if (!Media[index]) Media[index] = std::make_unique<tMedium>();
    return Media[index].get();
}

} // namespace SgDraw

// --- the getters on the symbol -------------------------------------------------------

namespace {
// The symbol's draw data as T, made when it has none and `create` is set.
template <typename T>
T* DrawDataAs(SG::tSymbol& symbol, BOOL create)
{
    std::unique_ptr<SG::tSymbolDrawData>& data = symbol.RunTime.DrawData;
    if (!data) {
        if (!create) return nullptr;
        data = std::make_unique<T>();
    }
    // Data of another kind gives null even with create set; it is not replaced.
    return dynamic_cast<T*>(data.get());
}
} // namespace

namespace SG {

// On a symbol without data this stores the plain base object, after which the getters for specific
// kinds return null.
tSymbolDrawData* tSymbol::GetOrCreateDrawData() { return DrawDataAs<tSymbolDrawData>(*this, TRUE); }
SgDraw::tArmature* tSymbol::GetArmature(BOOL create) { return DrawDataAs<SgDraw::tArmature>(*this, create); }
SgDraw::tHeaterConn* tSymbol::GetHeaterConn(BOOL create) { return DrawDataAs<SgDraw::tHeaterConn>(*this, create); }
BOOL tSymbol::HasHeaterConn() const
{
    return dynamic_cast<const SgDraw::tHeaterConn*>(RunTime.DrawData.get()) != nullptr;
}
SgDraw::tTPeace* tSymbol::GetTPeace(BOOL create) { return DrawDataAs<SgDraw::tTPeace>(*this, create); }
CSgPipeRunManifold* tSymbol::GetPipeRunManifold(BOOL create) { return DrawDataAs<CSgPipeRunManifold>(*this, create); }
CSgManifoldSanitary* tSymbol::GetManifoldSanitary(BOOL create)
{
    return DrawDataAs<CSgManifoldSanitary>(*this, create);
}
CSgGasMeter* tSymbol::GetGasMeter(BOOL create) { return DrawDataAs<CSgGasMeter>(*this, create); }
CSgMultiGasMeter* tSymbol::GetMultiGasMeter(BOOL create) { return DrawDataAs<CSgMultiGasMeter>(*this, create); }
CSgManifoldHeating* tSymbol::GetManifoldHeating(BOOL create) { return DrawDataAs<CSgManifoldHeating>(*this, create); }
CSgHouseConnection* tSymbol::GetHouseConnection(BOOL create) { return DrawDataAs<CSgHouseConnection>(*this, create); }
CSgMultiWaterCounter* tSymbol::GetMultiWaterCounter(BOOL create)
{
    return DrawDataAs<CSgMultiWaterCounter>(*this, create);
}

} // namespace SG
