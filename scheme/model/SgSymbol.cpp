/*
 * Gives a symbol its copy and reset behaviour, ties its type and connection mode to its block
 * name, and manages its sub-elements and property block. SetBlockName derives the type from the
 * name; SetConnMode then uses that type to decide whether the name must carry the mode's number.
 * The property data sit in a single block tagged with its kind. The Get accessors create the asked
 * record and drop one of another kind, while the Find accessors only read and return null on a
 * mismatch.
 */
#include "scheme/model/SgSymbol.h"

#include "scheme/model/SgSymbolTypes.h"

#include "platform/designui/CSymbolFileManager.h"

#include <cstring>
#include <new>

namespace SG {

tSymbol::tSymbol() = default;

// The assignment leaves some members alone, such as position, extents and draw data, so the
// defaults have to be in place first.
tSymbol::tSymbol(const tSymbol& other) : tSymbol() { *this = other; }

tSymbol& tSymbol::operator=(const tSymbol& other)
{
    if (this == &other) return *this;
    Key = other.Key;
    BlockName = other.BlockName;
    xData = other.xData;
    ConnMode = other.ConnMode;
    Type = other.Type;
    ConsumUnitId = other.ConsumUnitId;
    LoopMode[0] = other.LoopMode[0];
    LoopMode[1] = other.LoopMode[1];
    ConnSetName = other.ConnSetName;
    Hdl2d = other.Hdl2d;
    Pin = other.Pin;
    ValveType = other.ValveType;
    Mode = other.Mode;
    Section0 = other.Section0;
    Section1 = other.Section1;
    // Only the drawn id is taken over. The target keeps its own position, draw data, connections
    // and claim bits, because the owned objects are not shared between symbols.
    RunTime.DrawnId = other.RunTime.DrawnId;
    if (other.m_block.Kind() != tPropertyBlock::eNone) m_block = other.m_block;
    if (other.SubElements) SubElements = std::make_unique<tStrangSide>(*other.SubElements);
    if (other.Props) Props = std::make_unique<tSymbolProps>(*other.Props);
    else Props.reset();
    return *this;
}

void tSymbol::AssignKeepKey(const tSymbol& other)
{
    // The assignment overwrites Key, which would break the sorted order of a side if the symbol
    // sits in one.
    const int key = Key;
    *this = other;
    Key = key;
}

void tSymbol::Reset()
{
    // This test has to run before Key becomes -1 below, otherwise the name and extended data would
    // never be emptied.
    if (Key >= 0) {
        BlockName.Empty();
        xData.reset();
    }
    Key = -1;
    ConnMode = -1;
    Type = eSymOutletOrTee;
    ConsumUnitId = 0;
    LoopMode[0] = LoopMode[1] = -1;
    ConnSetName.Empty();
    Hdl2d.Empty();
    Pin = 0;
    ValveType = 1;
    Mode = 1;
    Section0.Reset();
    Section1.Reset();
    DeletePropertyBlock();
    SubElements.reset();
    Props.reset();
    RunTime.Pos.Reset();
    RunTime.DrawnId = 0;
    RunTime.DrawData.reset();
    RunTime.Extents = tExtents3();
    RunTime.InsertPoint = tPoint3();
    RunTime.Layer = 0;
    RunTime.Connections.reset();
    RunTime.ClaimBits = 0;
}

void tSymbol::SetBlockName(const CString& name)
{
    BlockName = name;
    // Code that writes BlockName directly bypasses this look-up and has to keep Type in step
    // itself.
    Type = GetSymbolType(name);
}

void tSymbol::SetConnMode(int mode)
{
    if (Type == eSymRadiator || Type == eSymOther) {
        // Only the old mode's own number comes off the end, so a name that
        // ends in further digits of the same kind keeps them.
        const CString old = CString::Formatted("%i", ConnMode);
        // With ConnMode 2, a name "X12" becomes "X1" and then, for mode 3, "X13". With ConnMode -1
        // the ending looked for is "-1", so a plain "X" loses nothing and becomes "X3".
        if (BlockName.GetLength() >= old.GetLength() && BlockName.Right(old.GetLength()) == old)
            BlockName.Truncate(BlockName.GetLength() - old.GetLength());
        BlockName += CString::Formatted("%i", mode);
    }
    ConnMode = mode;
}

BOOL tSymbol::Is(int type) const { return Type == type ? TRUE : FALSE; }

BOOL tSymbol::IsValid() const { return BlockName.IsEmpty() ? FALSE : TRUE; }

CString tSymbol::GetDisplayName() const
{
    if (const CNode* node = CSymbolFileManager::GetInstance()->LookupSymbol(BlockName)) {
        const CString name = node->GetStrValue(CString("DisplayName"));
        if (!name.IsEmpty()) return name;
    }
    return BlockName;
}

// One bit shared with the mask is enough.
BOOL tSymbol::IsForNet(unsigned int mask) const { return (GetSymbolNetMask(BlockName) & mask) ? TRUE : FALSE; }

void tSymbol::AddSubElement(const tSymbol& s)
{
    if (!SubElements) SubElements = std::make_unique<tStrangSide>();
    // AddSymbol numbers the parts 0, 1, 2 in the order they are added, whatever key s had.
    SubElements->AddSymbol(s);
}

BOOL tSymbol::HasSubElements() const { return (SubElements && !SubElements->Symbols.IsEmpty()) ? TRUE : FALSE; }

tSymbol* tSymbol::GetMainSubElem()
{
    // Id 0 means not drawn. Without this exit, the search below would match the first sub-element
    // that is not drawn either.
    if (RunTime.DrawnId == 0) return nullptr;
    if (!HasSubElements()) return this;
    for (tSymbol& sub : SubElements->Symbols)
        if (sub.RunTime.DrawnId == RunTime.DrawnId) return &sub;
    return nullptr;
}

tSymbolProps& tSymbol::GetOrCreateProps()
{
    if (!Props) Props = std::make_unique<tSymbolProps>();
    return *Props;
}

const void* tSymbol::GetPropertyBlock() const { return m_block.Raw(); }

namespace {
// The record in a block: constructed with its defaults when the block is new
// (value-initialised, so the plain records are all zero).
template <typename T>
T* Make(void* raw, bool fresh)
{
    // Fresh storage is raw bytes, so the record must be constructed before use. The block later
    // copies it with memcpy and frees it without a destructor call, so T has to be a type that
    // allows both.
    return fresh ? new (raw) T() : std::launder(static_cast<T*>(raw));
}
template <typename T>
const T* As(const void* raw)
{
    return raw ? std::launder(static_cast<const T*>(raw)) : nullptr;
}
} // namespace

tRadiatorData& tSymbol::GetRadiatorData()
{
    bool fresh = false;
    // If the block held another kind, its old record is freed here, and references from the other
    // accessors dangle.
    void* raw = m_block.Use(tPropertyBlock::eRadiator, sizeof(tRadiatorData), fresh);
    return *Make<tRadiatorData>(raw, fresh);
}

tFHManifoldData& tSymbol::GetFHManifoldData()
{
    bool fresh = false;
    void* raw = m_block.Use(tPropertyBlock::eFHManifold, sizeof(tFHManifoldData), fresh);
    tFHManifoldData& data = *Make<tFHManifoldData>(raw, fresh);
    // Set only on creation, so a Valid that was changed later survives further calls.
    if (fresh) data.Valid = 1;
    return data;
}

tHouseConnData& tSymbol::GetHouseConnectionData()
{
    bool fresh = false;
    void* raw = m_block.Use(tPropertyBlock::eHouseConn, sizeof(tHouseConnData), fresh);
    return *Make<tHouseConnData>(raw, fresh);
}

tHotWaterTankData& tSymbol::GetHotWaterTankData()
{
    bool fresh = false;
    void* raw = m_block.Use(tPropertyBlock::eHotWaterTank, sizeof(tHotWaterTankData), fresh);
    return *Make<tHotWaterTankData>(raw, fresh);
}

tGasMeterData& tSymbol::GetGasMeterData()
{
    bool fresh = false;
    void* raw = m_block.Use(tPropertyBlock::eGasMeter, sizeof(tGasMeterData), fresh);
    return *Make<tGasMeterData>(raw, fresh);
}

CString& tSymbol::GetTextData()
{
    bool fresh = false;
    // Size 0 is fine because a text block allocates no bytes: the pointer leads to the block's own
    // CString member, which already exists and needs no construction.
    return *static_cast<CString*>(m_block.Use(tPropertyBlock::eText, 0, fresh));
}

// Find compares the kind before handing out the storage, which is what makes the cast to the
// record type correct.
const tRadiatorData* tSymbol::FindRadiatorData() const { return As<tRadiatorData>(m_block.Find(tPropertyBlock::eRadiator)); }
const tFHManifoldData* tSymbol::FindFHManifoldData() const
{
    return As<tFHManifoldData>(m_block.Find(tPropertyBlock::eFHManifold));
}
const tHouseConnData* tSymbol::FindHouseConnectionData() const
{
    return As<tHouseConnData>(m_block.Find(tPropertyBlock::eHouseConn));
}
const tHotWaterTankData* tSymbol::FindHotWaterTankData() const
{
    return As<tHotWaterTankData>(m_block.Find(tPropertyBlock::eHotWaterTank));
}
const tGasMeterData* tSymbol::FindGasMeterData() const { return As<tGasMeterData>(m_block.Find(tPropertyBlock::eGasMeter)); }
const CString* tSymbol::FindTextData() const { return static_cast<const CString*>(m_block.Find(tPropertyBlock::eText)); }

} // namespace SG
