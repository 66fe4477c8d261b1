// A whole scheme as a node tree: scheme files and scheme texts, the checks
// on reading and the upgrade of older schemes. The text writers write the
// storeys' risers straight into the text, with no tree of them.
#include "platform/basekit/NodeTextReader.h"
#include "platform/basekit/NodeTextWriter.h"
#include "platform/basekit/NodeView.h"
#include "scheme/model/CSgDrawing.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/SgFilerIOValues.h"
#include "scheme/model/SgTranslate.h"

#include <functional>
#include <memory>
#include <vector>

using namespace SgFilerIO::Values;

namespace {

// Scheme files and texts are whole schemes.
constexpr SgFilerIO::tWriteOptions kWholeScheme{.WholeScheme = true};

int CountChildren(const CNode& root, const CString& name)
{
    int n = 0;
    for (const CNode* c = root.FindChild(name); c; c = root.FindChild(name, c)) ++n;
    return n;
}

BOOL RefuseOversized()
{
    CSgFiler::SchemeErrorText = SG::Translate(CString("Das Strangschema ist zu groß und kann nicht gelesen werden."));
    return FALSE;
}

void ClearReadableStrangData(SG::tStrangData& data)
{
    SG::tStrangData fresh;
    fresh.Name = data.Name;
    fresh.HZ.VLTemp = data.HZ.VLTemp;
    fresh.HZ.RLTemp = data.HZ.RLTemp;
    data = std::move(fresh);
}

// The root with its leaves, then its children one at a time to `parts`:
// the tree builder adopts them, the writers write each and drop it, so that
// no tree of the whole scheme is ever held (a storey's risers are written
// without any).
template <typename Parts>
void BuildSchemeParts(const CSgFiler& filer, CNode& root, Parts& parts)
{
    PutInt(root, "NetType"_n, filer.NetType);
    PutInt(root, "Version"_n, filer.Version);
    PutStr(root, "EditionName"_n, filer.EditionName);
    for (int i = 0; i < filer.GetStoreyCount(); ++i) parts.Storey(filer.GetStorey(i));
    for (int i = 0; i < filer.GetStrangCount(); ++i)
        parts.Child(std::unique_ptr<CNode>(
            SgFilerIO::BuildStrangDataNode(filer.GetStrangData(i), filer.NetType, kWholeScheme)));
    if (filer.NetType == SG::eNetDrinkingWater) parts.Child(std::unique_ptr<CNode>(SgFilerIO::BuildUsageUnitsNode(filer)));
    parts.Child(std::unique_ptr<CNode>(SgFilerIO::BuildSettingsNode(filer.Settings, filer.NetType)));
}

struct TreeParts {
    CNode& root;
    void Storey(const SG::tStorey& storey)
    {
        Child(std::unique_ptr<CNode>(SgFilerIO::BuildStoreyNode(storey, kWholeScheme)));
    }
    void Child(std::unique_ptr<CNode> child) { Adopt(root, std::move(child)); }
};

// The root's leaves come first and its children follow, so the root is
// opened at its first child.
struct TextParts {
    CNodeTextWriter& writer;
    const CNode& root;
    int storeys;
    bool opened = false;
    int written = 0;
    void Storey(const SG::tStorey& storey)
    {
        open();
        // Storeys are much alike: after the first, room for all of them and
        // for the risers' data and the settings behind them.
        if (written++ == 1) writer.Reserve(writer.Size() * (storeys - 1) + writer.Size() / 8 + 65536);
        const std::unique_ptr<CNode> head(SgFilerIO::BuildStoreyHead(storey, kWholeScheme));
        writer.Open(*head);
        for (const SG::tStrang& strang : storey.Strangs) SgFilerIO::AddStrangNode(writer, strang, kWholeScheme);
        writer.Close();
    }
    void Child(std::unique_ptr<CNode> child)
    {
        open();
        if (child) writer.Write(*child);
    }
    void open()
    {
        if (!opened) writer.Open(root);
        opened = true;
    }
};

} // namespace

CNode* CSgFiler::BuildSchemeTree() const
{
    auto root = std::make_unique<CNode>(CString("Root"));
    TreeParts parts{*root};
    BuildSchemeParts(*this, *root, parts);
    return root.release();
}

void CSgFiler::WriteScheme(CNodeTextWriter& writer) const
{
    CNode root(CString("Root"));
    TextParts parts{writer, root, GetStoreyCount()};
    BuildSchemeParts(*this, root, parts);
    parts.open();
    writer.Close();
}

BOOL CSgFiler::WriteToFile(const CString& path) const
{
    CNodeTextWriter writer(false, 0, Separator);
    WriteScheme(writer);
    return writer.FinishToFile(path);
}

void CSgFiler::WriteToString(CString& text, bool flag) const
{
    CNodeTextWriter writer(flag, 0, Separator);
    WriteScheme(writer);
    writer.Finish(text);
}

BOOL CSgFiler::ReadFromFile(const CString& path, int netType)
{
    SchemeErrorText.Empty();
    CString text;
    if (!CNodeTextReader::ReadFile(path, text)) return FALSE;
    return ReadSchemeText(text, netType);
}

BOOL CSgFiler::ReadFromString(const CString& text, int netType)
{
    SchemeErrorText.Empty();
    if (text.IsEmpty()) return FALSE;
    return ReadSchemeText(text, netType);
}

namespace {

// A storey as the scheme text gave it: its record, read while the text was
// parsed, or (when it could not be read yet) its node.
struct tReadStorey {
    std::unique_ptr<CNode> node;
    SG::tStorey record;
};

// Into the document's storey: a read storey starts from the record's
// defaults, what the project keeps and the file does not carry (name,
// height, number) stays, and the storey has a riser for every riser of the
// document.
void TakeReadStorey(SG::tStorey& storey, SG::tStorey&& record, int strangCount)
{
    record.Name = storey.Name;
    record.Height = storey.Height;
    record.NumberText = storey.NumberText;
    if (record.Strangs.GetSize() < strangCount) record.Strangs.SetSize(strangCount);
    storey = std::move(record);
}

} // namespace

BOOL CSgFiler::ReadSchemeText(const CString& text, int netType)
{
    // Storeys, the bulk of a scheme, are read into records as they come and
    // their nodes dropped; the rest is kept as the tree. That is possible
    // once the root's net type and version are known to be taken; the
    // document itself changes only after the whole text was read.
    CNode root;
    // Whether the root's leaves read so far (the first leaf of a name is the
    // one read) already pass the checks on net type and version.
    auto rootTaken = [&] {
        int fileNet = SG::eNetDrinkingWater;
        int fileVersion = 0;
        return root.FindLeaf("NetType"_n) && root.FindLeaf("Version"_n) && GetInt(root, "NetType"_n, fileNet) &&
               fileNet == netType && GetInt(root, "Version"_n, fileVersion) && fileVersion <= CurrentVersion;
    };
    std::vector<tReadStorey> storeys;
    CNodeTextReader reader(text);
    while (std::unique_ptr<CNode> child = reader.OpenChild(root)) {
        const bool storey = child->GetName() == "Storey"_n;
        if (storey && m_zeq && static_cast<int>(storeys.size()) < MaxStoreys && rootTaken()) {
            // Riser by riser, each node dropped when read.
            SG::tStorey& record = storeys.emplace_back().record;
            int index = 0;
            while (const CNodeView* strang = reader.ReadChildView(*child))
                if (!SgFilerIO::ReadStoreyChild(*strang, record, index)) return RefuseOversized();
            SgFilerIO::ReadStoreyLeaves(*child, record);
            continue;
        }
        while (std::unique_ptr<CNode> grandChild = reader.ReadChild(*child)) Adopt(*child, std::move(grandChild));
        if (storey) storeys.emplace_back().node = std::move(child);
        else Adopt(root, std::move(child));
    }
    if (!reader.Succeeded()) return FALSE;
    return ReadScheme(root, netType, static_cast<int>(storeys.size()), [&](int index, SG::tStorey& record) {
        tReadStorey& read = storeys[static_cast<size_t>(index)];
        if (read.node) return SgFilerIO::ReadStorey(*read.node, record);
        record = std::move(read.record);
        return true;
    });
}

BOOL CSgFiler::ReadSchemeTree(const CNode& root, int netType)
{
    SchemeErrorText.Empty();
    std::vector<const CNode*> storeys;
    for (const CNode* c = root.FindChild("Storey"_n); c; c = root.FindChild("Storey"_n, c)) storeys.push_back(c);
    return ReadScheme(root, netType, static_cast<int>(storeys.size()), [&](int index, SG::tStorey& record) {
        return SgFilerIO::ReadStorey(*storeys[static_cast<size_t>(index)], record);
    });
}

BOOL CSgFiler::ReadScheme(const CNode& root, int netType, int storeys,
                          const std::function<bool(int, SG::tStorey&)>& readStorey)
{
    // Everything that can refuse the tree is checked before the document
    // changes, so a refused file leaves the open scheme as it was.
    int fileNet = SG::eNetDrinkingWater;
    GetInt(root, "NetType"_n, fileNet);
    if (fileNet != netType) {
        SchemeErrorText = SG::Translate(CString("Diese Datei enthält ein unpassendes Strangschema."));
        return FALSE;
    }
    int fileVersion = 0;
    GetInt(root, "Version"_n, fileVersion);
    if (fileVersion > CurrentVersion) {
        SchemeErrorText = SG::Translate(CString("Dieses Schema wurde mit einer höheren Programmversion erstellt."));
        return FALSE;
    }
    const int strangs = CountChildren(root, "StrangData"_n);
    if (strangs > MaxStrangs || storeys > MaxStoreys || static_cast<long long>(strangs) * storeys > MaxRiserCells)
        return RefuseOversized();
    if (!m_zeq && (strangs > 0 || storeys > 0)) return FALSE; // nowhere to keep storeys and risers
    std::vector<SG::tStorey> records(static_cast<size_t>(storeys));
    for (int i = 0; i < storeys; ++i)
        if (!readStorey(i, records[static_cast<size_t>(i)])) return RefuseOversized();

    Reset();
    NetType = static_cast<SG::ENetType>(netType);
    FileVersion = fileVersion;
    if (const CLeaf* edition = root.FindLeaf("EditionName"_n)) EditionName = edition->GetValue();

    int index = 0;
    for (const CNode* c = root.FindChild("StrangData"_n); c; c = root.FindChild("StrangData"_n, c), ++index) {
        SG::tStrangData& data = GetStrangData(index);
        ClearReadableStrangData(data);
        SgFilerIO::ReadStrangData(*c, data, NetType);
    }
    for (index = 0; index < storeys; ++index)
        TakeReadStorey(GetStorey(index), std::move(records[static_cast<size_t>(index)]), GetStrangCount());
    if (NetType == SG::eNetDrinkingWater) {
        if (const CNode* units = root.FindChild("UsageUnits"_n)) SgFilerIO::ReadUsageUnitsFrom(*units, *this);
        else if (FileVersion <= 2) SgFilerIO::ReadUsageUnitsFrom(root, *this);
    }
    if (const CNode* settings = root.FindChild("Settings"_n)) SgFilerIO::ReadSettings(*settings, Settings, NetType);
    if (FileVersion < CurrentVersion) UpdateScheme();
    if (NetType == SG::eNetDrinkingWater && !EditionName.IsEmpty())
        if (CSgDrawing* drawing = GetDrawing()) drawing->InitMediaOrder();
    return TRUE;
}

void CSgFiler::UpdateScheme()
{
    // One upgrade per content read: the project may ask again on every load.
    if (m_updated) return;
    m_updated = true;

    if (NetType == SG::eNetDrinkingWater && FileVersion == 0) {
        bool heaterInGround = false;
        if (IsValidStorey(0)) {
            SG::tStorey& ground = m_zeq->GetStorey(0);
            for (SG::tStrang& strang : ground.Strangs)
                for (SG::tStrangSide& side : strang.Sides)
                    for (INT_PTR i = 0; i < side.Symbols.GetSize(); ++i) {
                        if (side.Symbols[i].Type != SG::eSymWaterHeater) continue;
                        heaterInGround = true;
                        const INT_PTR at = side.InsertSymbol(side.Symbols[i].Key + 1);
                        side.Symbols[at].SetBlockName(CString("HouseConnection"));
                        i = at; // past the new house connection
                    }
        }
        for (int st = 0; st < GetStoreyCount(); ++st)
            for (SG::tStrang& strang : m_zeq->GetStorey(st).Strangs)
                for (SG::tStrangSide& side : strang.Sides)
                    for (SG::tSymbol& symbol : side.Symbols) symbol.Section0.Length *= 0.001;
        if (!heaterInGround && IsValidStorey(0) && IsValidStrang(0)) {
            SG::tStrangSide& side = GetStrang(0, 0).Sides[0];
            side.Symbols[side.InsertSymbol(0)].SetBlockName(CString("HouseConnection"));
        }
        for (int r = 0; r < GetStrangCount(); ++r) m_zeq->GetStrangData(r).Section.Length *= 0.001;
    }

    if (NetType == SG::eNetHeating && FileVersion <= 1) {
        SG::tSymbolPos tank;
        if (FindSymbolOfType(SG::eSymHotWaterTank, tank) && tank.Storey == 0) {
            SG::tStrangSide& side = GetStrang(tank.Storey, tank.Strang).GetSide(tank.Side);
            side.Symbols[side.InsertSymbol(tank.Key)].SetBlockName(CString("H_MainManifold"));
        }
        for (int st = 0; st < GetStoreyCount(); ++st)
            for (SG::tStrang& strang : m_zeq->GetStorey(st).Strangs)
                for (int s = 0; s < 2; ++s) {
                    SG::tStrangSide& side = strang.Sides[s];
                    const int outward = s == 0 ? 0 : 2;
                    if (side.HasSymbolOfType(SG::eSymOther) || side.CountConnMode(outward) <= 1) continue;
                    SG::tSymbol& tee = side.Symbols[side.InsertSymbol(0)];
                    tee.SetBlockName(CString("TPeace"));
                    tee.SetConnMode(s == 0 ? 3 : 5);
                }
    }
}
