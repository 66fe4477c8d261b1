/*
 * Compares two storeys, or two strang data records, field by field and stops at the first
 * difference. SameStorey descends through strangs, their two sides, symbols and sections; since a
 * symbol can hold a side of its own, SameSymbol and SameSide call each other until a symbol has no
 * sub-elements. Lists and optional parts are compared by what they hold, not by address, because a
 * copied record keeps them elsewhere. Run-time fields take part where a comparison names them.
 */
#include "scheme/editor/SchemeRecordsEqual.h"

#include <cstring>

// A field added to a record must join its comparison below, or an undo could
// bring back a record that misses the change. The sizes are those of this
// platform's build; a change of one points here.
static_assert(sizeof(void*) != 8 || sizeof(SG::tSymbol) == 544, "tSymbol changed: update SameSymbol");
// With pointers of another size the left half is true and the check passes untested, so the
// figures bind 64-bit builds alone.
static_assert(sizeof(void*) != 8 || sizeof(SG::tSection) == 112, "tSection changed: update SameSection");
static_assert(sizeof(void*) != 8 || sizeof(SG::tStrangSide) == 144, "tStrangSide changed: update SameSide");
static_assert(sizeof(void*) != 8 || sizeof(SG::tStrang) == 440, "tStrang changed: update SameStrang");
static_assert(sizeof(void*) != 8 || sizeof(SG::tStorey) == 160, "tStorey changed: update SameStorey");
static_assert(sizeof(void*) != 8 || sizeof(SG::tStrangData) == 472, "tStrangData changed: update SameStrangData");
static_assert(sizeof(void*) != 8 || sizeof(SG::tSymbolProps) == 48, "tSymbolProps changed: update SameProps");

namespace {

// N is taken from both arguments, so arrays of different length do not compile.
template <typename T, size_t N>
bool SameArray(const T (&a)[N], const T (&b)[N])
{
    for (size_t i = 0; i < N; ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}

// The sizes are compared first, so that each index is valid in both lists. Order counts: A, B and
// B, A differ, while two empty lists are equal.
template <typename List, typename Same>
bool SameList(const List& a, const List& b, Same same)
{
    if (a.GetSize() != b.GetSize()) return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}

bool SameRange(const SG::tRange& a, const SG::tRange& b) { return a.From == b.From && a.To == b.To; }

// The traced curves and trace settings count as well: sections with the same length and dimensions
// but other curve ids are different.
bool SameSection(const SG::tSection& a, const SG::tSection& b)
{
    return a.Length == b.Length && a.AddBend90Count == b.AddBend90Count && a.MatInd == b.MatInd &&
           SameArray(a.Dim, b.Dim) && a.UseDefaultMat == b.UseDefaultMat && SameArray(a.Sewerage, b.Sewerage) &&
           a.RunTime.TraceMode == b.RunTime.TraceMode && a.RunTime.FirstCurve == b.RunTime.FirstCurve &&
           SameList(a.RunTime.Curves, b.RunTime.Curves, [](SG::tObjectId x, SG::tObjectId y) { return x == y; });
}

bool SameProps(const SG::tSymbolProps* a, const SG::tSymbolProps* b)
{
    // As soon as one pointer is null the addresses decide: both null is equal, one null is not.
    if (!a || !b) return a == b;
    return a->UseSymbolFactor == b->UseSymbolFactor && a->UseMedium == b->UseMedium && a->Explode == b->Explode &&
           a->Height == b->Height && a->Media == b->Media && a->LayerComponent == b->LayerComponent;
}

bool SameBlock(const SG::tSymbol& a, const SG::tSymbol& b)
{
    if (a.GetPropertyBlockKind() != b.GetPropertyBlockKind()) return false;
    // The kinds are equal from here on, so testing a alone is enough, and FindTextData below is
    // asked of two text blocks.
    if (a.GetPropertyBlockKind() == SG::tPropertyBlock::eNone) return true;
    if (a.GetPropertyBlockKind() == SG::tPropertyBlock::eText) return *a.FindTextData() == *b.FindTextData();
    // The sizes must agree before memcmp, which reads a's size from both blocks. Comparing bytes
    // suits blocks of plain values: a pointer in one would be compared by address, and a kind that
    // holds one needs its own branch, as the text has.
    return a.GetPropertyBlockSize() == b.GetPropertyBlockSize() &&
           std::memcmp(a.GetPropertyBlock(), b.GetPropertyBlock(), static_cast<size_t>(a.GetPropertyBlockSize())) == 0;
}

// Declared ahead because references form a tree: SameRef calls SameRefs for the children, and that
// calls SameRef for each child.
bool SameRefs(const CArrayEx<SG::tSymbolRef>& a, const CArrayEx<SG::tSymbolRef>& b);

bool SameRef(const SG::tSymbolRef& a, const SG::tSymbolRef& b)
{
    if (a.Id != b.Id) return false;
    // Guards the dereference below. A reference without a child list differs from one whose child
    // list exists but is empty.
    if (!a.Children || !b.Children) return !a.Children && !b.Children;
    return SameRefs(*a.Children, *b.Children);
}

bool SameRefs(const CArrayEx<SG::tSymbolRef>& a, const CArrayEx<SG::tSymbolRef>& b) { return SameList(a, b, SameRef); }

bool SameSide(const SG::tStrangSide& a, const SG::tStrangSide& b);

// The draw data and the run-time position are not copied with a symbol.
bool SameSymbol(const SG::tSymbol& a, const SG::tSymbol& b)
{
    // The plain fields go first, so that a difference there saves the descent into sections,
    // blocks and sub-elements.
    if (a.Key != b.Key || a.BlockName != b.BlockName || a.xData != b.xData || a.ConnMode != b.ConnMode ||
        a.Type != b.Type || a.ConsumUnitId != b.ConsumUnitId || !SameArray(a.LoopMode, b.LoopMode) ||
        a.ConnSetName != b.ConnSetName || a.Hdl2d != b.Hdl2d || a.Pin != b.Pin || a.ValveType != b.ValveType ||
        a.Mode != b.Mode || a.RunTime.DrawnId != b.RunTime.DrawnId)
        return false;
    if (!SameSection(a.Section0, b.Section0) || !SameSection(a.Section1, b.Section1)) return false;
    if (!SameProps(a.Props.get(), b.Props.get()) || !SameBlock(a, b)) return false;
    // The recursion ends here for a symbol without sub-elements; if one of the two has them, the
    // symbols differ.
    if (!a.SubElements || !b.SubElements) return !a.SubElements && !b.SubElements;
    return SameSide(*a.SubElements, *b.SubElements);
}

// The three pipe ranges are written out because SameArray needs an operator ==, whose part
// SameRange plays here; a longer PipeRange needs a further line. A group is compared as the list
// of symbol references it is.
bool SameSide(const SG::tStrangSide& a, const SG::tStrangSide& b)
{
    return a.Side == b.Side && a.Sign == b.Sign && a.RunTime.Strang == b.RunTime.Strang &&
           SameArray(a.RunTime.PipeCount, b.RunTime.PipeCount) && a.RunTime.CircCount == b.RunTime.CircCount &&
           SameRange(a.RunTime.PipeRange[0], b.RunTime.PipeRange[0]) &&
           SameRange(a.RunTime.PipeRange[1], b.RunTime.PipeRange[1]) &&
           SameRange(a.RunTime.PipeRange[2], b.RunTime.PipeRange[2]) && SameList(a.Symbols, b.Symbols, SameSymbol) &&
           SameList(a.Groups, b.Groups, [](const SG::tSymbolGroup& x, const SG::tSymbolGroup& y) {
               return SameRefs(x, y);
           });
}

// RunTime.StrangData is compared as it stands, without a look into the strang data it stands for;
// SameStrangData does that. The sides are compared by position, so a strang with its two sides
// swapped is a different one.
bool SameStrang(const SG::tStrang& a, const SG::tStrang& b)
{
    return a.PipesPos == b.PipesPos && a.DrawR90 == b.DrawR90 && a.RunTime.Storey == b.RunTime.Storey &&
           a.RunTime.StrangData == b.RunTime.StrangData && SameArray(a.RunTime.Words, b.RunTime.Words) &&
           SameSection(a.Section, b.Section) && SameSide(a.Sides[0], b.Sides[0]) && SameSide(a.Sides[1], b.Sides[1]);
}

} // namespace

// Strangs are compared in order, so the same strangs in another order make a different storey.
bool SameStorey(const SG::tStorey& a, const SG::tStorey& b)
{
    return a.LayerKey == b.LayerKey && a.Name == b.Name && a.NumberText == b.NumberText &&
           a.Bodenaufbau == b.Bodenaufbau && a.Abhangdecke == b.Abhangdecke && a.Height == b.Height &&
           a.Deckendicke == b.Deckendicke && a.RunTime.Index == b.RunTime.Index &&
           a.RunTime.BaseLevel == b.RunTime.BaseLevel && a.RunTime.FloorLevel == b.RunTime.FloorLevel &&
           a.RunTime.TopLevel == b.RunTime.TopLevel && SameList(a.Strangs, b.Strangs, SameStrang);
}

// The parts for the different nets are compared whatever net the scheme has: records that differ
// just in a heating temperature are different in a gas scheme too.
bool SameStrangData(const SG::tStrangData& a, const SG::tStrangData& b)
{
    const SG::tStrangDataTW& ta = a.TW;
    const SG::tStrangDataTW& tb = b.TW;
    const SG::tStrangDataHZ& ha = a.HZ;
    const SG::tStrangDataHZ& hb = b.HZ;
    return a.Name == b.Name && ta.VentBlockName == tb.VentBlockName && SameArray(ta.Valves, tb.Valves) &&
           ta.MaxPipeType == tb.MaxPipeType && ta.OutletNr == tb.OutletNr &&
           a.AW.ServiceOpening == b.AW.ServiceOpening && ha.SingleMixed == hb.SingleMixed && ha.VLTemp == hb.VLTemp &&
           ha.RLTemp == hb.RLTemp && ha.Filter == hb.Filter && ha.ValveType == hb.ValveType &&
           ha.ControlValveType == hb.ControlValveType && ha.PumpMedium == hb.PumpMedium &&
           a.Gas.CutoffValveType == b.Gas.CutoffValveType && SameSection(a.Section, b.Section) &&
           SameSection(a.Material, b.Material) && SameSection(a.ManifoldSection, b.ManifoldSection) &&
           a.RunTime.Index == b.RunTime.Index;
}
