/*
 * Holds a scheme document's own data and works on the storeys and risers, which the project keeps
 * and m_zeq reaches. The non-const GetStorey and GetStrangData create a record when the index
 * equals the current count, while the const ones only read; without m_zeq both hand out a cleared
 * scratch record. Riser indices run in parallel through the project's riser data and each storey's
 * Strangs list, so adding or removing a riser has to touch both. Symbol searches walk storey,
 * riser, side and symbol, and IndexSymbols writes that path back into the symbols.
 */
#include "scheme/model/CSgFiler.h"

#include "platform/basekit/CLocalizer.h"

#include "scheme/model/CSgDrawing.h"
#include "scheme/model/SgModelServices.h"
#include "scheme/model/SgSymbolTypes.h"

#include <algorithm>

CString CSgFiler::SchemeErrorText;

CSgFiler::CSgFiler() { Reset(); }

// The drawing was created with a pointer to this document, so it goes first, while the other
// members still exist.
CSgFiler::~CSgFiler() { m_drawing.reset(); }

// Only the document's own values go back to their defaults. m_zeq, the storeys and risers behind
// it and the drawing object stay as they are.
void CSgFiler::Reset()
{
    Modified = 0;
    NetType = SG::eNetNone;
    // With the current version here UpdateScheme finds no upgrade step to run, as its steps ask
    // for FileVersion 0 or at most 1.
    FileVersion = Version;
    UsageUnits.RemoveAll();
    EditionName.Empty();
    Settings.Reset();
    m_updated = false;
}

void CSgFiler::New(int netType)
{
    Reset();
    NetType = static_cast<SG::ENetType>(netType);
    Settings.StrangLabel = netType == SG::eNetHeating ? CString("Heizung_Strang") : CString("Strang");
    if (netType == SG::eNetDrinkingWater) {
        const auto& variant = SgModelServices().HmVersionIs;
        if (variant && (variant(5) || variant(6))) Settings.TW.Einbauart = "WHA";
        // Reset has just emptied EditionName, so the current edition decides here, not that of the
        // scheme held before.
        if (IsMorvanaSmart()) Settings.ConnectToSupplyChain = 1;
    }
}

void CSgFiler::Copy(const CSgFiler& other)
{
    if (&other == this) return;
    NetType = other.NetType;
    UsageUnits.Copy(other.UsageUnits);
    Modified = other.Modified;
    Settings = other.Settings;
    // A document that has its own callback object keeps it; one without takes over the other's,
    // and both then work on the same project.
    if (!m_zeq) m_zeq = other.m_zeq;
    if (!m_zeq) return;

    // Copies first, so that a shared callback object never sees its own
    // records change under the loop.
    const int storeys = std::min(GetStoreyCount(), other.GetStoreyCount());
    // Runs backwards because removing a storey shifts the later ones down. With 5 storeys here and
    // 3 in the other document, 4 and 3 are removed, then 2, 1 and 0 are overwritten.
    for (int i = GetStoreyCount() - 1; i >= 0; --i) {
        if (i < storeys) {
            const SG::tStorey copy = other.GetStorey(i);
            m_zeq->GetStorey(i) = copy;
        } else {
            m_zeq->RemoveStorey(i);
        }
    }
    const int strangs = std::min(GetStrangCount(), other.GetStrangCount());
    for (int i = GetStrangCount() - 1; i >= 0; --i) {
        if (i < strangs) {
            const SG::tStrangData copy = other.GetStrangData(i);
            m_zeq->GetStrangData(i) = copy;
        } else {
            m_zeq->RemoveStrang(i);
        }
    }
}

BOOL CSgFiler::Is(int netType) const { return NetType == netType ? TRUE : FALSE; }

BOOL CSgFiler::IsModified() const { return Modified ? TRUE : FALSE; }

void CSgFiler::SetModified(int flag)
{
    Modified = flag;
    if (flag && m_zeq) m_zeq->SetModified(flag);
}

// The pointer is kept but not owned: the destructor does not delete it, so the object must outlive
// its use here.
void CSgFiler::SetZeqImplPtr(CSgFilerZeq* zeq) { m_zeq = zeq; }

BOOL CSgFiler::IsMorvanaSmart() const
{
    const CString edition = EditionName.IsEmpty() ? CLocalizer::GetEditionName() : EditionName;
    return edition == "MorvanaSmart" ? TRUE : FALSE;
}

void CSgFiler::ReadVersion(const CString& text)
{
    CLeaf leaf(CString(), text);
    FileVersion = leaf.GetIntValueLoose(0);
    m_updated = false; // new content from the project
}

// Drops the drawing made for the former net; GetDrawing creates a new one at the next call.
// Pointers obtained from GetDrawing earlier are dead after this.
void CSgFiler::SetNetType(int netType)
{
    NetType = static_cast<SG::ENetType>(netType);
    m_drawing.reset();
}

CSgDrawing* CSgFiler::GetDrawing()
{
    if (!m_drawing) m_drawing.reset(CSgDrawing::Create(this));
    return m_drawing.get();
}

// --- storeys and risers --------------------------------------------------------------

int CSgFiler::GetStoreyCount() const { return m_zeq ? m_zeq->GetStoreyCount() : 0; }

// A count of 0 without m_zeq makes every index invalid in IsValidStrang. Code that passed such a
// check, or runs a loop up to the count, therefore uses m_zeq without testing it.
int CSgFiler::GetStrangCount() const { return m_zeq ? m_zeq->GetStrangCount() : 0; }

// One record serves all calls and is cleared each time, so writes to it are lost and a reference
// from an earlier call sees its content vanish.
SG::tStorey& CSgFiler::ScratchStorey() const
{
    m_scratchStorey = SG::tStorey();
    return m_scratchStorey;
}

SG::tStrangData& CSgFiler::ScratchStrangData() const
{
    m_scratchStrangData = SG::tStrangData();
    return m_scratchStrangData;
}

SG::tStorey& CSgFiler::GetStorey(int index)
{
    if (!m_zeq) return ScratchStorey();
    if (index >= 0 && index == GetStoreyCount()) InitStorey(index);
    return m_zeq->GetStorey(index);
}

const SG::tStorey& CSgFiler::GetStorey(int index) const
{
    if (!m_zeq) return ScratchStorey();
    return m_zeq->GetStorey(index);
}

SG::tStrangData& CSgFiler::GetStrangData(int index)
{
    if (!m_zeq) return ScratchStrangData();
    if (index >= 0 && index == GetStrangCount()) AddStrang(index);
    return m_zeq->GetStrangData(index);
}

const SG::tStrangData& CSgFiler::GetStrangData(int index) const
{
    if (!m_zeq) return ScratchStrangData();
    return m_zeq->GetStrangData(index);
}

void CSgFiler::InitStorey(int index)
{
    if (!m_zeq) return;
    const int before = GetStoreyCount();
    m_zeq->InsertStorey(index);
    if (GetStoreyCount() <= before) return; // the project made no storey
    SG::tStorey& storey = m_zeq->GetStorey(index);
    storey.Strangs.SetSize(GetStrangCount());
    CString name;
    CString layerKey;
    MakeStoreyNames(index, name, layerKey);
    storey.Name = name;
    storey.LayerKey = layerKey;
    // The project gets only the part after the first blank: "A B C" becomes "B C", and a name
    // without a blank is passed whole.
    const int blank = name.Find(u' ');
    m_zeq->SetStoreyName(index, blank >= 0 ? name.Mid(blank + 1) : name);
    storey.Bodenaufbau = 150;
}

// The project's riser comes first, since its count tells whether the insertion worked. InitStrang
// then names it, and last the storeys get an empty riser at the same index.
void CSgFiler::AddStrang(int index)
{
    if (!m_zeq || index < 0) return;
    const int before = GetStrangCount();
    m_zeq->InsertStrang(index);
    if (GetStrangCount() <= before) return; // the project made no riser
    InitStrang(index);
    for (int i = 0; i < GetStoreyCount(); ++i) {
        SG::tStorey& storey = m_zeq->GetStorey(i);
        if (index <= storey.Strangs.GetSize()) storey.Strangs.InsertAt(index, SG::tStrang());
    }
}

// May be called with index == count: GetStrangData then adds the riser through AddStrang, which
// calls back here with an index that is now valid, and the outer call sets the same values again.
void CSgFiler::InitStrang(int index)
{
    if (!m_zeq || index < 0) return;
    SG::tStrangData& data = GetStrangData(index);
    if (!IsValidStrang(index)) return;
    data.Name = GetDefaultStrangName(index);
    // Later risers that still carry the default name of their former place move on by one; other
    // names stay. After an insertion at 1, the riser now at 2 has the default name of 1 and gets
    // that of 2.
    for (int i = index + 1; i < GetStrangCount(); ++i) {
        SG::tStrangData& next = m_zeq->GetStrangData(i);
        if (next.Name == GetDefaultStrangName(i - 1)) next.Name = GetDefaultStrangName(i);
    }
    if (NetType == SG::eNetDrinkingWater && data.TW.MaxPipeType == 0) data.TW.MaxPipeType = 32;
}

// A negative riser index throws; a storey index equal to the count creates the storey. Growing the
// list may move its risers, so do not keep references across such a call.
SG::tStrang& CSgFiler::GetStrang(int storey, int strang)
{
    if (strang < 0) throw CInvalidArgException();
    SG::tStorey& s = GetStorey(storey);
    if (strang >= s.Strangs.GetSize()) s.Strangs.SetSize(strang + 1);
    return s.Strangs[strang];
}

SG::tStrangSide* CSgFiler::GetStrangSide(const SG::tSidePos& pos)
{
    if (!pos.IsValidSide() || !IsValidStorey(pos.Storey)) return nullptr;
    SG::tStorey& storey = m_zeq->GetStorey(pos.Storey);
    if (pos.Strang >= storey.Strangs.GetSize()) return nullptr;
    return &storey.Strangs[pos.Strang].GetSide(pos.Side);
}

void CSgFiler::RemoveStorey(int index)
{
    if (IsValidStorey(index)) m_zeq->RemoveStorey(index);
}

void CSgFiler::RemoveStrang(int index)
{
    if (!IsValidStrang(index)) return;
    // Renamed before the removal, while indices and names still agree: when riser 1 goes, riser 2
    // with its default name takes the default name of 1, the place it is about to get.
    for (int i = index + 1; i < GetStrangCount(); ++i) {
        SG::tStrangData& data = m_zeq->GetStrangData(i);
        if (data.Name == GetDefaultStrangName(i)) data.Name = GetDefaultStrangName(i - 1);
    }
    m_zeq->RemoveStrang(index);
    for (int i = 0; i < GetStoreyCount(); ++i) {
        SG::tStorey& storey = m_zeq->GetStorey(i);
        if (index < storey.Strangs.GetSize()) storey.Strangs.RemoveAt(index);
    }
}

// --- symbols ------------------------------------------------------------------------------

SG::tSymbol& CSgFiler::GetSymbol(const SG::tSymbolPos& pos)
{
    if (pos.Side != SG::eSideLeft && pos.Side != SG::eSideRight) return SG::tStrangSide().GetSymbol(-1);
    return GetStrang(pos.Storey, pos.Strang).GetSide(pos.Side).GetSymbol(pos.Key);
}

const SG::tSymbol& CSgFiler::GetSymbol(const SG::tSymbolPos& pos) const
{
    const SG::tStorey& storey = GetStorey(pos.Storey);
    const SG::tStrang& strang = storey.Strangs[pos.Strang]; // throws outside the list
    if (pos.Side != SG::eSideLeft && pos.Side != SG::eSideRight) return SG::EmptySymbol();
    return strang.GetSide(pos.Side).GetSymbol(pos.Key);
}

// pos.Key is a key, not an index into Symbols, hence the lookup. The pointer leads into the side's
// list and may not survive adding or removing symbols.
SG::tSymbol* CSgFiler::FindSymbol(const SG::tSymbolPos& pos)
{
    if (!pos.IsValid()) return nullptr;
    SG::tStrangSide* side = GetStrangSide(pos);
    if (!side) return nullptr;
    const INT_PTR index = side->FindSymbolIndexByKey(pos.Key);
    return index < 0 ? nullptr : &side->Symbols[index];
}

BOOL CSgFiler::FindSymbolOfType(int type, SG::tSymbolPos& pos) const
{
    pos.Reset();
    for (int st = 0; st < GetStoreyCount(); ++st) {
        const SG::tStorey& storey = GetStorey(st);
        for (INT_PTR r = 0; r < storey.Strangs.GetSize(); ++r) {
            for (int side = 0; side < 2; ++side) {
                for (const SG::tSymbol& s : storey.Strangs[r].Sides[side].Symbols) {
                    if (s.Type == type) {
                        pos.Set(st, static_cast<int>(r), static_cast<SG::ESide>(side), s.Key);
                        return TRUE;
                    }
                }
            }
        }
    }
    return FALSE;
}

SG::tSymbol* CSgFiler::GetSymbolOfType(int type)
{
    SG::tSymbolPos pos;
    if (!FindSymbolOfType(type, pos)) return nullptr;
    return FindSymbol(pos);
}

const SG::tSymbol* CSgFiler::GetSymbolOfType(int type) const
{
    SG::tSymbolPos pos;
    if (!FindSymbolOfType(type, pos)) return nullptr;
    const SG::tStrangSide& side = GetStorey(pos.Storey).Strangs[pos.Strang].GetSide(pos.Side);
    const INT_PTR index = side.FindSymbolIndexByKey(pos.Key);
    return index < 0 ? nullptr : &side.Symbols[index];
}

BOOL CSgFiler::IsEmpty() const
{
    const int strangs = GetStrangCount();
    for (int st = 0; st < GetStoreyCount(); ++st) {
        const SG::tStorey& storey = GetStorey(st);
        // A storey's list may be longer or shorter than the project's riser count; risers beyond
        // the count are not looked at.
        const INT_PTR n = std::min<INT_PTR>(strangs, storey.Strangs.GetSize());
        for (INT_PTR r = 0; r < n; ++r)
            if (storey.Strangs[r].HasSymbols()) return FALSE;
    }
    return TRUE;
}

BOOL CSgFiler::IsSymbolOfNet(const SG::tSymbol& symbol) const
{
    switch (NetType) {
    case SG::eNetDrinkingWater:
    case SG::eNetWasteWater: return symbol.IsForNet(16);
    case SG::eNetHeating: return symbol.IsForNet(32);
    case SG::eNetGas: return symbol.IsForNet(64);
    default: return FALSE;
    }
}

// The list and the links hold raw pointers into the storeys' records. They may dangle after a
// riser or symbol list changes, and the call has to be repeated; ResetDrawLinks clears the links.
void CSgFiler::IndexSymbols(CArrayEx<const SG::tSymbol*>& symbols)
{
    symbols.RemoveAll();
    const int strangs = GetStrangCount();
    for (int r = 0; r < strangs; ++r) m_zeq->GetStrangData(r).RunTime.Index = r;
    for (int st = 0; st < GetStoreyCount(); ++st) {
        SG::tStorey& storey = m_zeq->GetStorey(st);
        storey.RunTime.Index = st;
        const int n = static_cast<int>(std::min<INT_PTR>(strangs, storey.Strangs.GetSize()));
        for (int r = 0; r < n; ++r) {
            SG::tStrang& strang = storey.Strangs[r];
            strang.RunTime.Storey = &storey;
            strang.RunTime.StrangData = &m_zeq->GetStrangData(r);
            for (int side = 0; side < 2; ++side) {
                SG::tStrangSide& s = strang.Sides[side];
                s.RunTime.Strang = &strang;
                for (SG::tSymbol& symbol : s.Symbols) {
                    symbol.RunTime.Pos.Set(st, r, static_cast<SG::ESide>(side), symbol.Key);
                    symbols.Add(&symbol);
                }
            }
        }
    }
}

namespace {
void ResetSymbolRunTime(SG::tSymbol& symbol)
{
    symbol.RunTime = SG::tSymbolRunTime();
    symbol.Section0.RunTime = SG::tSectionRunTime();
    symbol.Section1.RunTime = SG::tSectionRunTime();
    if (symbol.SubElements)
        for (SG::tSymbol& sub : symbol.SubElements->Symbols) ResetSymbolRunTime(sub);
}
} // namespace

void CSgFiler::ResetDrawLinks()
{
    Settings.SheetCount = 0;
    for (int r = 0; r < GetStrangCount(); ++r) {
        SG::tStrangData& data = m_zeq->GetStrangData(r);
        data.RunTime = SG::tStrangDataRunTime();
        data.Section.RunTime = data.Material.RunTime = data.ManifoldSection.RunTime = SG::tSectionRunTime();
    }
    for (int st = 0; st < GetStoreyCount(); ++st) {
        SG::tStorey& storey = m_zeq->GetStorey(st);
        storey.RunTime = SG::tStoreyRunTime();
        for (SG::tStrang& strang : storey.Strangs) {
            strang.RunTime = SG::tStrangRunTime();
            strang.Section.RunTime = SG::tSectionRunTime();
            for (SG::tStrangSide& side : strang.Sides) {
                side.RunTime = SG::tStrangSideRunTime();
                for (SG::tSymbol& symbol : side.Symbols) ResetSymbolRunTime(symbol);
            }
        }
    }
    for (SG::tUsageUnit& unit : UsageUnits) unit.Entities.RemoveAll();
}

// --- usage units ------------------------------------------------------------------------

int CSgFiler::AddUsageUnit(const CString& name)
{
    SG::tUsageUnit unit;
    // Takes the id after that of the last unit, not the size: with ids 1, 2 and 5 the next is 6.
    // Ids start at 1 because 0 on a symbol means no unit.
    unit.Id = UsageUnits.IsEmpty() ? 1 : UsageUnits[UsageUnits.GetUpperBound()].Id + 1;
    unit.Name = name;
    UsageUnits.Add(unit);
    return unit.Id;
}

int CSgFiler::FindUsageUnit(int id) const
{
    for (INT_PTR i = 0; i < UsageUnits.GetSize(); ++i)
        if (UsageUnits[i].Id == id) return static_cast<int>(i);
    return -1;
}

// First the symbols lose the id, then every unit without a symbol is removed, not only the given
// one. With units 1, 2 and 3 and symbols in 1 and 3, removing 3 also drops 2.
void CSgFiler::RemoveUsageUnit(int id)
{
    CSgDrawing* drawing = GetDrawing();
    CArrayEx<const SG::tSymbol*> own;
    const CArrayEx<const SG::tSymbol*>& all = drawing ? drawing->GetAllSymbols(TRUE) : (IndexSymbols(own), own);
    // The list holds the document's own symbols, which this call may change.
    for (const SG::tSymbol* symbol : all)
        if (symbol->ConsumUnitId == id) const_cast<SG::tSymbol*>(symbol)->ConsumUnitId = 0;
    for (INT_PTR i = UsageUnits.GetUpperBound(); i >= 0; --i) {
        bool used = false;
        for (const SG::tSymbol* symbol : all)
            if (symbol->ConsumUnitId == UsageUnits[i].Id) {
                used = true;
                break;
            }
        if (!used) UsageUnits.RemoveAt(i);
    }
}

// --- names and keys -------------------------------------------------------------------

namespace {
const char* NetSuffix(int net)
{
    switch (net) {
    case SG::eNetDrinkingWater: return "_S";
    case SG::eNetHeating: return "_H";
    case SG::eNetGas: return "_G";
    case SG::eNetWasteWater: return "_A";
    default: return "";
    }
}
} // namespace

CString CSgFiler::GetGeneratorKey() const
{
    switch (NetType) {
    case SG::eNetDrinkingWater: return CString("Generator_Sanitary");
    case SG::eNetHeating: return CString("Generator_Heating");
    case SG::eNetGas: return CString("Generator_Gas");
    case SG::eNetWasteWater: return CString("Generator_Sewerage");
    default: return CString();
    }
}

CString CSgFiler::GetTradeName() const
{
    switch (NetType) {
    case SG::eNetDrinkingWater:
    case SG::eNetWasteWater: return CString("Sanitaer");
    case SG::eNetHeating: return CString("Heizung");
    case SG::eNetGas: return CString("Gas");
    default: return CString();
    }
}

CString CSgFiler::GetSymbolPrefix() const
{
    switch (NetType) {
    case SG::eNetDrinkingWater:
    case SG::eNetWasteWater: return CString("S");
    case SG::eNetHeating: return CString("H");
    case SG::eNetGas: return CString("G");
    default: return CString();
    }
}

// The range test relies on drinking water being the lowest and waste water the highest of the
// accepted net values. Heating gives "SchemeDefinition_H".
CString CSgFiler::GetSchemeDefinitionKey(int netType)
{
    if (netType < SG::eNetDrinkingWater || netType > SG::eNetWasteWater) return CString();
    return CString::Formatted("SchemeDefinition%s", CString(NetSuffix(netType)));
}

CString CSgFiler::GetSchemeExtentsKey() const
{
    if (NetType < SG::eNetDrinkingWater || NetType > SG::eNetWasteWater) return CString();
    return CString::Formatted("SchemeExtents%s", CString(NetSuffix(NetType)));
}
