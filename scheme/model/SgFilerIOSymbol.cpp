// Node trees of sections, symbols, riser sides and risers.
#include "scheme/model/SgFilerIO.h"

#include "platform/basekit/NodeView.h"
#include "scheme/model/SgFilerIOValues.h"
#include "scheme/model/SgModelServices.h"
#include "scheme/model/SgStrang.h"

#include <cstddef>
#include <cstring>
#include <vector>

using namespace SgFilerIO::Values;

namespace SgFilerIO {
namespace {

// UTF-16 text fields of the packed radiator record, by byte offset.
void SetWideField(SG::tRadiatorData& data, size_t offset, int chars, QStringView text, int maxChars)
{
    // The field is reached by byte address, because a reference or pointer to a member of a packed
    // record could be misaligned.
    unsigned char* base = reinterpret_cast<unsigned char*>(&data) + offset;
    // The whole field is zeroed first, so a shorter text leaves no tail of the old one and the
    // rest stays as terminator.
    std::memset(base, 0, static_cast<size_t>(2 * chars));
    // One unit is kept back for the terminator. A 20-unit text for kRoomNr gives min(min(20, 15),
    // 15) = 15 units, so 30 of the 32 bytes are copied and the last unit stays zero.
    const qsizetype n = std::min<qsizetype>(std::min<qsizetype>(text.size(), maxChars), chars - 1);
    // An empty view may carry a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (n > 0) std::memcpy(base, text.data(), sizeof(char16_t) * static_cast<size_t>(n));
}

// Place and size of one text field: the offset counts bytes, while the two lengths count UTF-16
// units, `chars` with the terminator included.
struct tWideField {
    size_t offset;
    int chars;
    int maxChars; // kept when read
};
// Each `chars` must match the array in the record: SetWideField clears 2 * chars bytes from the
// offset and PutWideField may read as many.
constexpr tWideField kRoomNr{offsetof(SG::tRadiatorData, RoomNr), 16, 15};
constexpr tWideField kRoomName{offsetof(SG::tRadiatorData, RoomName), 64, 63};
constexpr tWideField kManufacturer{offsetof(SG::tRadiatorData, Manufacturer), 64, 63};
constexpr tWideField kType{offsetof(SG::tRadiatorData, Type), 64, 63};
constexpr tWideField kModel{offsetof(SG::tRadiatorData, Model), 64, 63};
constexpr tWideField kConnectionCode{offsetof(SG::tRadiatorData, ConnectionCode), 5, 4};
constexpr tWideField kReserved{offsetof(SG::tRadiatorData, Reserved), 16, 15};

// Appends a text field of the packed record as the writer's next value,
// without a string of its own.
void PutWideField(Writer& w, const SG::tRadiatorData& data, const tWideField& f)
{
    // Only the units up to the terminator are touched.
    const unsigned char* base = reinterpret_cast<const unsigned char*>(&data) + f.offset;
    // Holds the widest field of the table, 64 units. A wider field needs a larger buffer here.
    char16_t field[64];
    int length = 0;
    for (; length < f.chars; ++length) {
        // Units are copied bytewise, since the packed field may start at an odd address.
        std::memcpy(&field[length], base + sizeof(char16_t) * static_cast<size_t>(length), sizeof(char16_t));
        if (field[length] == 0) break;
    }
    // An empty field still goes out as an empty value, which keeps the values after it in their
    // places.
    w.Text(field, length);
}

// The leaf holds 15 values known by position alone. ReadRadiator must take them in the same order,
// and a value put in between would shift those after it in texts already stored.
template <typename Out>
void WriteRadiator(Out& node, const SG::tRadiatorData& d)
{
    Writer w(node, "RadiatorData"_n);
    PutWideField(w, d, kRoomNr);
    PutWideField(w, d, kRoomName);
    w << static_cast<int>(d.RoomTemp) << static_cast<int>(d.HeatOutput);
    PutWideField(w, d, kManufacturer);
    PutWideField(w, d, kType);
    PutWideField(w, d, kModel);
    w << static_cast<int>(d.Height) << static_cast<int>(d.Depth) << static_cast<int>(d.Length)
      << static_cast<int>(d.SectionCount) << static_cast<double>(d.MassFlow) << static_cast<double>(d.WaterContent);
    PutWideField(w, d, kConnectionCode);
    PutWideField(w, d, kReserved);
}

// Takes the values in WriteRadiator's order. A leaf that ends early leaves the remaining fields as
// they were; an unreadable number keeps its field but uses up its place.
template <typename Leaf>
void ReadRadiator(const Leaf& leaf, SG::tRadiatorData& d)
{
    Reader r(&leaf);
    auto text = [&](const tWideField& f) {
        // `scratch` must live as long as `s`, which looks into it when the value holds an escape.
        CString scratch;
        QStringView s;
        // A value that is present but empty clears the field, while one that is absent leaves the
        // old text.
        if (r.View(s, scratch)) SetWideField(d, f.offset, f.chars, s, f.maxChars);
    };
    auto number = [&](std::int32_t& field) {
        int v = 0;
        if (r.Int(v)) field = v;
    };
    auto real = [&](double& field) {
        double v = 0.0;
        if (r.Dbl(v)) field = v;
    };
    // Packed members are read into locals and stored back.
    std::int32_t roomTemp = d.RoomTemp, heatOutput = d.HeatOutput, height = d.Height, depth = d.Depth,
                 length = d.Length, sections = d.SectionCount;
    double massFlow = d.MassFlow, water = d.WaterContent;
    text(kRoomNr);
    text(kRoomName);
    number(roomTemp);
    number(heatOutput);
    text(kManufacturer);
    text(kType);
    text(kModel);
    number(height);
    number(depth);
    number(length);
    number(sections);
    real(massFlow);
    real(water);
    text(kConnectionCode);
    text(kReserved);
    // The locals began with the record's own numbers, so storing them all back changes just those
    // that were read.
    d.RoomTemp = roomTemp;
    d.HeatOutput = heatOutput;
    d.Height = height;
    d.Depth = depth;
    d.Length = length;
    d.SectionCount = sections;
    d.MassFlow = massFlow;
    d.WaterContent = water;
}

// Fifteen values by position, paired with ReadManifold. Text44, Number and the name are turned
// into strings first, so that the writer can escape separators in them.
template <typename Out>
void WriteManifold(Out& node, const SG::tFHManifoldData& d)
{
    Writer w(node, "FHManifoldData"_n);
    w << d.HeatOutput << d.MassFlow << d.Value16 << d.PressureLoss << d.Value32 << static_cast<int>(d.Valid)
      << SG::EightBitFieldToText(d.Text44, sizeof d.Text44) << SG::EightBitFieldToText(d.Number, sizeof d.Number)
      << SG::GetManifoldDataName(d) << d.Value184 << d.Value192 << d.WaterContent << static_cast<int>(d.CircuitCount)
      << static_cast<int>(d.Value212) << static_cast<int>(d.ConnectionCount);
}

template <typename Leaf>
void ReadManifold(const Leaf& leaf, SG::tFHManifoldData& d)
{
    Reader r(&leaf);
    CString s;
    // `i` and `s` are shared by several values, so they are used only after a successful getter;
    // otherwise the value before would leak into the next field.
    int i = 0;
    r.Dbl(d.HeatOutput);
    r.Dbl(d.MassFlow);
    r.Dbl(d.Value16);
    r.Dbl(d.PressureLoss);
    r.Dbl(d.Value32);
    if (r.Int(i)) d.Valid = i;
    if (r.Str(s)) SG::TextToEightBitField(s, d.Text44, sizeof d.Text44);
    if (r.Str(s)) SG::TextToEightBitField(s, d.Number, sizeof d.Number);
    if (r.Str(s)) SG::SetManifoldDataName(d, s);
    r.Dbl(d.Value184);
    r.Dbl(d.Value192);
    r.Dbl(d.WaterContent);
    if (r.Int(i)) d.CircuitCount = i;
    if (r.Int(i)) d.Value212 = i;
    if (r.Int(i)) d.ConnectionCount = i;
}

// Thirteen values by position, paired with ReadHouseConn. Doubles and ints are mixed, so the
// getters there must follow both the order and the kinds.
template <typename Out>
void WriteHouseConn(Out& node, const SG::tHouseConnData& d)
{
    Writer w(node, "HouseConnection"_n);
    w << d.MinPressure << d.ReducerSetting << d.PressureMode << d.LineLoss << d.MeterLoss << d.ReducerLoss
      << d.Distance5LU << d.FilterReducerKind << d.HasFilter << d.HasReducer << d.HasBooster << d.WaterSoftener
      << d.BoosterSetting;
}

// A getter of the wrong kind still uses up its value: Int on "1.500000" answers false, keeps the
// field and moves on to the next value.
template <typename Leaf>
void ReadHouseConn(const Leaf& leaf, SG::tHouseConnData& d)
{
    Reader r(&leaf);
    r.Dbl(d.MinPressure);
    r.Dbl(d.ReducerSetting);
    r.Int(d.PressureMode);
    r.Dbl(d.LineLoss);
    r.Dbl(d.MeterLoss);
    r.Dbl(d.ReducerLoss);
    r.Dbl(d.Distance5LU);
    r.Int(d.FilterReducerKind);
    r.Int(d.HasFilter);
    r.Int(d.HasReducer);
    r.Int(d.HasBooster);
    r.Int(d.WaterSoftener);
    r.Dbl(d.BoosterSetting);
}

// The leaf of the symbol's property block; a flat station's block is a
// child node (WriteStation).
template <typename Out>
void WritePropertyBlock(Out& node, const SG::tSymbol& s)
{
    // The type picks the block. A Find call that gives null writes no leaf, so the reader then
    // finds nothing to apply.
    switch (s.Type) {
    case SG::eSymRadiator:
        if (const SG::tRadiatorData* d = s.FindRadiatorData()) WriteRadiator(node, *d);
        break;
    case SG::eSymFHManifold:
        if (const SG::tFHManifoldData* d = s.FindFHManifoldData()) WriteManifold(node, *d);
        break;
    case SG::eSymHouseConnection:
        if (const SG::tHouseConnData* d = s.FindHouseConnectionData()) WriteHouseConn(node, *d);
        break;
    case SG::eSymHotWaterTank:
        // The writer is a temporary here: it puts its leaf into the node when the statement ends,
        // still ahead of the children.
        if (const SG::tHotWaterTankData* d = s.FindHotWaterTankData()) Writer(node, "HotWaterTank"_n) << d->TankValve << d->TankPump;
        break;
    case SG::eSymWaterHeater:
        if (const CString* t = s.FindTextData()) Writer(node, "WaterHeater"_n) << *t;
        break;
    case SG::eSymGasMeter:
    case SG::eSymMultiGasMeter:
        if (const SG::tGasMeterData* d = s.FindGasMeterData())
            Writer(node, "GasMeterData"_n) << d->MeterPipes << d->ShutOff << d->Form << d->OutletShutOff << d->Regulator
                                         << d->RegulatorWithMonitor;
        break;
    default: break;
    }
}

// A flat station's drawing, a node tree kept as its text.
template <typename Out>
void WriteStation(Out& node, const SG::tSymbol& s)
{
    // Kept apart from WritePropertyBlock because this block is a child node, and children may
    // follow only after the last leaf.
    if (s.Type != SG::eSymFlatStation) return;
    if (const CString* t = s.FindTextData(); t && !t->IsEmpty()) {
        auto station = std::make_unique<CNode>();
        // The text is parsed back to a tree so that it nests as real nodes. A text that cannot be
        // parsed adds no child. The tree is handed over: a CNode parent adopts it, a text writer
        // writes it out and it is then deleted.
        if (TreeItems::ReadFromString(*t, *station)) AddSubtree(node, std::move(station));
    }
}

// The subtree of a child as the text form (a flat station's drawing keeps
// it so).
void SubtreeText(const CNode& node, CString& text, bool terminate)
{
    node.WriteToString(text, false, false, terminate, 0, Separator);
}
// Copies the view into a tree of its own, so both kinds of node take their text from the same
// routine.
void SubtreeText(const CNodeView& view, CString& text, bool terminate)
{
    CNode node;
    view.CopyTo(node);
    SubtreeText(node, text, terminate);
}

// A symbol's extended data, kept as the tree it is read as and written
// through as it is, under the name "xData".
void WriteXData(CNode& parent, const CNode& x) { parent.AddChildCopy(x)->SetName("xData"_n); }
void WriteXData(TextNode& parent, const CNode& x)
{
    TextNode node(parent.TextWriter(), "xData"_n);
    CNodeTextWriter& writer = node.TextWriter();
    // Leaves first, then children, as the text form demands. The root's own name is not used,
    // since the node was opened as "xData".
    for (int i = 0; i < x.GetLeafCount(); ++i)
        writer.WriteLeaf(x.GetLeaf(i)->GetName(), x.GetLeaf(i)->GetValue().ToQString());
    for (const CNode* child = x.GetFirstChild(); child; child = x.GetNextChild(child)) writer.Write(*child);
}
// Both overloads build a new tree, so a symbol's extended data does not depend on how long the
// node it was read from lives.
std::shared_ptr<const CNode> TreeOf(const CNode& node) { return std::make_shared<const CNode>(node); }
std::shared_ptr<const CNode> TreeOf(const CNodeView& view)
{
    auto tree = std::make_shared<CNode>();
    view.CopyTo(*tree);
    return tree;
}

// Chooses by s.Type, so the type must be settled before the call; ReadSymbolFields sets the block
// name first for that reason. The leaf names and value orders mirror WritePropertyBlock and the
// record writers it calls.
template <typename Node>
void ReadPropertyBlock(const Node& node, SG::tSymbol& s)
{
    switch (s.Type) {
    case SG::eSymRadiator:
        if (const auto* leaf = node.FindLeaf("RadiatorData"_n)) ReadRadiator(*leaf, s.GetRadiatorData());
        break;
    case SG::eSymFHManifold:
        if (const auto* leaf = node.FindLeaf("FHManifoldData"_n)) ReadManifold(*leaf, s.GetFHManifoldData());
        break;
    case SG::eSymHouseConnection:
        if (const auto* leaf = node.FindLeaf("HouseConnection"_n)) ReadHouseConn(*leaf, s.GetHouseConnectionData());
        break;
    case SG::eSymHotWaterTank:
        // The reader tests true for a leaf that exists, even an empty one; its getters then answer
        // false and leave both fields alone.
        if (Reader r(node, "HotWaterTank"_n); r) {
            SG::tHotWaterTankData& d = s.GetHotWaterTankData();
            r.Int(d.TankValve);
            r.Int(d.TankPump);
        }
        break;
    case SG::eSymWaterHeater:
        if (Reader r(node, "WaterHeater"_n); r) {
            // The first value, unescaped; none gives an empty text.
            CString text;
            if (!r.Str(text)) text.Empty();
            s.GetTextData() = text;
        }
        break;
    case SG::eSymFlatStation:
        // Reverse of WriteStation: the child's subtree is turned back into the one text that the
        // symbol keeps.
        if (const auto* station = node.FindChild("DrawStation"_n)) {
            CString text;
            SubtreeText(*station, text, true);
            s.GetTextData() = text;
        }
        break;
    case SG::eSymGasMeter:
    case SG::eSymMultiGasMeter:
        if (Reader r(node, "GasMeterData"_n); r) {
            SG::tGasMeterData& d = s.GetGasMeterData();
            r.Int(d.MeterPipes);
            r.Int(d.ShutOff);
            r.Int(d.Form);
            r.Int(d.OutletShutOff);
            r.Int(d.Regulator);
            r.Int(d.RegulatorWithMonitor);
        }
        // Comes after the leaf is read, so these two ones win over whatever the leaf held, and it
        // applies without a leaf too.
        if (s.BlockName == "X_GZZ_AEHDRGGS") {
            s.SetBlockName(CString("GasMeter"));
            SG::tGasMeterData& d = s.GetGasMeterData();
            d.Regulator = 1;
            d.RegulatorWithMonitor = 1;
        }
        break;
    default: break;
    }
}

// A symbol's node is named after its key; the small keys every side uses
// are made once and shared, others are made in `scratch`.
const CString& KeyName(int key, CString& scratch)
{
    // A local static is initialised once, even with several threads, and is not changed
    // afterwards, so the references handed out stay good.
    static const std::vector<CString> names = [] {
        std::vector<CString> v;
        v.reserve(256);
        for (int i = 0; i < 256; ++i) v.emplace_back(QString::number(i));
        return v;
    }();
    // Key 12 gives the shared "12"; key 300 is made in `scratch`, and that reference is good only
    // while the caller's `scratch` lives unchanged.
    if (key >= 0 && key < static_cast<int>(names.size())) return names[static_cast<size_t>(key)];
    scratch = CString(QString::number(key));
    return scratch;
}

// Accepts a name that is wholly a number from 0 to MaxSymbolKey and leaves `key` alone otherwise.
// Leading zeros pass, so "7" and "007" are the same key.
bool ParseKey(QStringView name, int& key)
{
    int k = 0;
    if (!ParseText(name, k) || k < 0 || k > MaxSymbolKey) return false;
    key = k;
    return true;
}

} // namespace

// The record writers, once for both outputs: `Out` is a CNode of a tree or
// a TextNode of a text writer. A node's leaves are all written before its
// children, as the text puts them.
namespace {

// Values at their resting state are left out to keep the text short. ReadSection leaves a field
// without a leaf unchanged, so it relies on a section that starts with its defaults.
template <typename Out>
void WriteSection(Out& parent, const SG::tSection& s, const CString& name)
{
    if (!s.IsDefined(0)) return;
    auto&& node = OpenChild(parent, name);
    if (s.Length > 0.0) PutDbl(node, "Length"_n, s.Length);
    if (s.AddBend90Count > 0) PutInt(node, "AddBend90Count"_n, s.AddBend90Count);
    // Index 0 is a value to keep; only negative ones are left out.
    if (s.MatInd >= 0) PutInt(node, "MatInd"_n, s.MatInd);
    if (s.UseDefaultMat == 0) PutInt(node, "UseDefaultMat"_n, 0);
    // One dimension of at least 1 brings out all three, as the reader knows them by position: {0,
    // 20, 0} becomes "0:20:0".
    if (s.Dim[0] >= 1 || s.Dim[1] >= 1 || s.Dim[2] >= 1) Writer(node, "Dim"_n) << s.Dim[0] << s.Dim[1] << s.Dim[2];
    // The first value alone decides: with 0 there, the other three are not written either.
    if (s.Sewerage[0] >= 1)
        Writer(node, "Sewerage"_n) << s.Sewerage[0] << s.Sewerage[1] << s.Sewerage[2] << s.Sewerage[3];
}

// Declared ahead because WriteSymbol and WriteSide call each other: a symbol may hold a side of
// sub-elements, whose symbols may hold sides again.
template <typename Out>
void WriteSide(Out& parent, const SG::tStrangSide& side, const CString& name, const tWriteOptions& options);

// Writes leaves up to "Height" and children from "Section0" on. A new leaf belongs in the first
// part, since the text writer cannot take a leaf after a child.
template <typename Out>
void WriteSymbol(Out& parent, const SG::tSymbol& s, const tWriteOptions& options)
{
    // A symbol that is not valid gets no node, which agrees with ReadSide dropping such symbols.
    if (!s.IsValid()) return;
    CString scratch;
    auto&& node = OpenChild(parent, KeyName(s.Key, scratch));
    PutStr(node, "BlockName"_n, s.BlockName);
    if (options.WholeScheme && !s.ConnSetName.IsEmpty()) PutStr(node, "ConnSetName"_n, s.ConnSetName);
    WritePropertyBlock(node, s);
    if (s.ConnMode != -1) PutInt(node, "ConnMode"_n, s.ConnMode);
    // Either mode being set writes both, to keep their places: {-1, 2} becomes "-1:2".
    if (s.LoopMode[0] != -1 || s.LoopMode[1] != -1) Writer(node, "LoopMode"_n) << s.LoopMode[0] << s.LoopMode[1];
    if (s.Pin > 0) PutInt(node, "Pin"_n, s.Pin);
    if (s.ConsumUnitId > 0) PutInt(node, "ConsumUnitId"_n, s.ConsumUnitId);
    // A handle of "0" counts as none, like an empty one.
    if (!s.Hdl2d.IsEmpty() && s.Hdl2d != "0") PutStr(node, "Hdl2d"_n, s.Hdl2d);
    // For ValveType and Mode, 1 is the value left out, so a missing leaf must meet a symbol that
    // already holds 1.
    if (s.ValveType != 1) PutInt(node, "ValveType"_n, s.ValveType);
    if (s.Mode != 1) PutInt(node, "Mode"_n, s.Mode);
    if (s.HasProps()) PutInt(node, "Height"_n, s.Props->Height);
    WriteSection(node, s.Section0, "Section0"_n);
    WriteSection(node, s.Section1, "Section1"_n);
    WriteStation(node, s);
    if (s.xData) WriteXData(node, *s.xData);
    if (s.HasSubElements()) WriteSide(node, *s.SubElements, "SubElements"_n, options);
}

template <typename Out>
void WriteSide(Out& parent, const SG::tStrangSide& side, const CString& name, const tWriteOptions& options)
{
    auto&& node = OpenChild(parent, name);
    // Symbols go out in array order, which must be ascending by key: ReadSide skips a key not
    // above the one before, so 3 followed by 1 would come back as 3 alone. Slots with a negative
    // key are passed over.
    for (const SG::tSymbol& s : side.Symbols)
        if (s.Key >= 0) WriteSymbol(node, s, options);
}

template <typename Out>
void WriteStrang(Out& parent, const SG::tStrang& strang, const tWriteOptions& options)
{
    auto&& node = OpenChild(parent, "Strang"_n);
    if (strang.PipesPos.Value != 0 || strang.PipesPos.Direction != 0)
        Writer(node, "PipesPos"_n) << strang.PipesPos.Value << strang.PipesPos.Direction;
    if (strang.DrawR90 != 0) PutInt(node, "DrawR90"_n, strang.DrawR90);
    WriteSection(node, strang.Section, "Section"_n);
    // "L" is side 0 and "R" is side 1, as in ReadStrang. An empty side gets no node.
    if (!strang.Sides[0].Symbols.IsEmpty()) WriteSide(node, strang.Sides[0], "L"_n, options);
    if (!strang.Sides[1].Symbols.IsEmpty()) WriteSide(node, strang.Sides[1], "R"_n, options);
}

} // namespace

// --- sections ------------------------------------------------------------------------------

void AddSectionNode(CNode& parent, const SG::tSection& s, const CString& name) { WriteSection(parent, s, name); }

namespace {
// Fields whose leaf is missing or unreadable keep what `s` held before the call.
template <typename Node>
void ReadSection(const Node& node, SG::tSection& s)
{
    // The enumerators index both `names` and `leaves`, so a new field needs its name at the same
    // position in the list.
    enum { eLength, eBends, eMatInd, eDefaultMat, eDim, eSewerage, eCount };
    static const CString* const names[eCount] = {&"Length"_n,        &"AddBend90Count"_n, &"MatInd"_n,
                                                 &"UseDefaultMat"_n, &"Dim"_n,            &"Sewerage"_n};
    const LeafOf<Node>* leaves[eCount];
    FindFirstLeaves(node, names, leaves);
    GetDbl(leaves[eLength], s.Length);
    GetInt(leaves[eBends], s.AddBend90Count);
    GetInt(leaves[eMatInd], s.MatInd);
    GetInt(leaves[eDefaultMat], s.UseDefaultMat);
    // A leaf with fewer values fills the front only: "50" sets Dim[0] and leaves the other two.
    if (Reader r(leaves[eDim]); r)
        for (int& d : s.Dim) r.Int(d);
    if (Reader r(leaves[eSewerage]); r)
        for (int& v : s.Sewerage) r.Int(v);
}
} // namespace

void ReadSectionNode(const CNode& node, SG::tSection& s) { ReadSection(node, s); }

// --- symbols ---------------------------------------------------------------------------------

void AddSymbolNode(CNode& parent, const SG::tSymbol& s, const tWriteOptions& options)
{
    WriteSymbol(parent, s, options);
}

namespace {
// Declared ahead for ReadSymbolNode, and because reading symbols and reading sides call each other
// for sub-elements.
template <typename Node>
bool ReadSymbolFields(const Node& node, SG::tSymbol& s);
template <typename Node>
bool ReadSide(const Node& node, SG::tStrangSide& side);
} // namespace

bool ReadSymbolNode(const CNode& node, SG::tSymbol& s)
{
    int key = -1;
    // A name that is no key gives -1, yet the fields are still read and the result does not tell
    // of it. Callers that need a key must look at s.Key.
    s.Key = ParseKey(TextOf(node.GetName()), key) ? key : -1;
    return ReadSymbolFields(node, s);
}

namespace {
// All but the key, which the caller took from the node's name; false when
// its sub-elements are more than a side may hold.
template <typename Node>
bool ReadSymbolFields(const Node& node, SG::tSymbol& s)
{
    // Same rule as in ReadSection: enumerators and names must stay in step, for the leaves and for
    // the children below.
    enum { eBlockName, eB, eConnMode, eLoopMode, ePin, eConsumUnitId, eHdl2d, eValveType, eMode, eHeight, eCount };
    static const CString* const names[eCount] = {&"BlockName"_n, &"B"_n,         &"ConnMode"_n,
                                                 &"LoopMode"_n,  &"Pin"_n,       &"ConsumUnitId"_n,
                                                 &"Hdl2d"_n,     &"ValveType"_n, &"Mode"_n,
                                                 &"Height"_n};
    enum { cSection0, cSection1, cXData, cSubElements, cCount };
    static const CString* const childNames[cCount] = {&"Section0"_n, &"Section1"_n, &"xData"_n,
                                                      &"SubElements"_n};
    const Node* children[cCount];
    FindFirstChildren(node, childNames, children);
    const LeafOf<Node>* leaves[eCount];
    FindFirstLeaves(node, names, leaves);
    CString blockName;
    // "B" is a second name for the same field, asked only when there is no "BlockName" leaf. An
    // empty "BlockName" still wins, as GetStr succeeds for any leaf that exists.
    if (GetStr(leaves[eBlockName], blockName) || GetStr(leaves[eB], blockName)) s.SetBlockName(blockName);
    if (const Node* c = children[cSection0]) ReadSection(*c, s.Section0);
    if (const Node* c = children[cSection1]) ReadSection(*c, s.Section1);
    // Must follow SetBlockName, because the block read depends on the symbol's type and, for gas
    // meters, on its block name.
    ReadPropertyBlock(node, s);
    GetInt(leaves[eConnMode], s.ConnMode);
    if (Reader r(leaves[eLoopMode]); r) {
        r.Int(s.LoopMode[0]);
        r.Int(s.LoopMode[1]);
    }
    GetInt(leaves[ePin], s.Pin);
    GetInt(leaves[eConsumUnitId], s.ConsumUnitId);
    if (GetStr(leaves[eHdl2d], s.Hdl2d)) {
        // The program leaves this check unconnected: a net's drawing is made
        // anew from the scheme and not read with the project, so every stored
        // handle would read as stale and valid links would be lost. The
        // drawing reuses a handle only when it names a live entity of the
        // current drawing, which covers what the check would.
        const auto& exists = SgModelServices().HandleExists;
        if (exists && !exists(s.Hdl2d)) s.Hdl2d.Empty();
    }
    GetInt(leaves[eValveType], s.ValveType);
    GetInt(leaves[eMode], s.Mode);
    if (const Node* x = children[cXData]) s.xData = TreeOf(*x);
    // The sub-elements go into a new side, replacing any the symbol had. A failure at any depth is
    // passed up through each level, so one overfull side makes the whole read fail.
    if (const Node* sub = children[cSubElements]) {
        s.SubElements = std::make_unique<SG::tStrangSide>();
        if (!ReadSide(*sub, *s.SubElements)) return false;
    }
    int height = 0;
    // The leaf is looked at only for these three types or the "G_DS" block, and Props is created
    // only once a number was read. A symbol without a height thus gets no Props here that would
    // make WriteSymbol write one.
    if ((s.Type == SG::eSymConnType || s.Type == SG::eSymFHManifold || s.Type == SG::eSymPotableConsumer
         || s.BlockName == "G_DS"_n)
        && GetInt(leaves[eHeight], height))
        s.GetOrCreateProps().Height = height;
    return true;
}
} // namespace

// --- sides and risers --------------------------------------------------------------------------

void AddSideNode(CNode& parent, const SG::tStrangSide& side, const CString& name, const tWriteOptions& options)
{
    WriteSide(parent, side, name, options);
}

namespace {
// False when the side holds more symbols than a side may: one more than
// that is read to know.
template <typename Node>
bool ReadSide(const Node& node, SG::tStrangSide& side)
{
    // Old symbols are removed before the resize: missing leaves leave fields unchanged, so a slot
    // used again would keep values of its former symbol.
    side.RemoveSymbols();
    // Room for every child at once; the slots not used are dropped at the end.
    side.Symbols.SetSize(std::min(node.GetChildCount(), MaxSymbolsPerSide + 1));
    // Keys must stay unique and ascending: a child that is no key, or not
    // above the key before it, is skipped. So is a symbol without a block,
    // which no writer would keep.
    int lastKey = -1;
    // Both the count of symbols kept and the next free slot; skipped children do not move it.
    // Names 1, 2, 2, x, 5, with a valid block each, fill three slots with 1, 2 and 5.
    INT_PTR used = 0;
    for (const Node* child = node.GetFirstChild(); child && used < side.Symbols.GetSize();
         child = node.GetNextChild(child)) {
        int key = -1;
        if (!ParseKey(TextOf(child->GetName()), key) || key <= lastKey) continue;
        SG::tSymbol& symbol = side.Symbols[used];
        symbol.Key = key; // the name was just read as the key
        // Returns with the side partly filled and its spare slots still there, so a caller must
        // not use the side after false.
        if (!ReadSymbolFields(*child, symbol)) return false;
        if (!symbol.IsValid()) {
            // The next child reads into this same slot, so what the dropped symbol left there has
            // to go.
            symbol = SG::tSymbol();
            continue;
        }
        // Moves on only for a symbol that is kept. With 3, then 5 without a block, then 4, the 4
        // is still accepted after the 3.
        lastKey = key;
        ++used;
    }
    // Reached only with MaxSymbolsPerSide + 1 kept symbols; skipped children do not count towards
    // the limit.
    if (used > MaxSymbolsPerSide) return false;
    side.Symbols.SetSize(used);
    return true;
}
} // namespace

bool ReadSideNode(const CNode& node, SG::tStrangSide& side) { return ReadSide(node, side); }

void AddStrangNode(CNode& parent, const SG::tStrang& strang, const tWriteOptions& options)
{
    WriteStrang(parent, strang, options);
}

// The parent is made without a name, so it neither opens nor closes a node: "Strang" becomes a
// child of whatever node the caller has open in the writer.
void AddStrangNode(CNodeTextWriter& writer, const SG::tStrang& strang, const tWriteOptions& options)
{
    TextNode parent(writer);
    WriteStrang(parent, strang, options);
}

namespace {
// Expects a fresh riser: a missing section or side is not cleared, just left as it was. After
// false the riser may be partly filled.
template <typename Node>
bool ReadStrang(const Node& node, SG::tStrang& strang)
{
    if (Reader r(node, "PipesPos"_n); r) {
        r.Int(strang.PipesPos.Value);
        r.Int(strang.PipesPos.Direction);
    }
    // Read after "PipesPos", so this leaf, where present and readable, overrides the direction
    // taken from there. WriteStrang stores the direction only as the second value of "PipesPos".
    GetInt(node, "PipesPosRelativeCover"_n, strang.PipesPos.Direction);
    if (const Node* c = node.FindChild("Section"_n)) ReadSection(*c, strang.Section);
    GetInt(node, "DrawR90"_n, strang.DrawR90);
    // An absent side is no error; only one with too many symbols, its own or nested, ends the
    // read.
    if (const Node* c = node.FindChild("L"_n); c && !ReadSide(*c, strang.Sides[0])) return false;
    if (const Node* c = node.FindChild("R"_n); c && !ReadSide(*c, strang.Sides[1])) return false;
    return true;
}
} // namespace

bool ReadStrangNode(const CNode& node, SG::tStrang& strang) { return ReadStrang(node, strang); }
bool ReadStrangNode(const CNodeView& node, SG::tStrang& strang) { return ReadStrang(node, strang); }

} // namespace SgFilerIO
