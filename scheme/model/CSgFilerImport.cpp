// Building a heating scheme from the building of a calculation project:
// storeys, risers, radiators and floor-heating manifolds.
#include "scheme/model/CFBHVerteiler.h"
#include "scheme/model/CHeizkoerper.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/ProjectBuildingReader.h"
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/SgFilerIOValues.h"
#include "scheme/model/SgModelServices.h"
#include "scheme/model/SgTranslate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

using namespace SgFilerIO::Values;

namespace {

const CString kProEl("ProEl");

// The n-th value (from 1) of a leaf.
template <typename T>
bool LeafValue(const CNode& node, const char* leaf, int n, T& value)
{
    // The reader starts at the first value, so n - 1 values are skipped: for n = 4, three. A
    // missing leaf or too few values return false before value is touched, which is why callers
    // preset their defaults and often ignore the result.
    Reader r(node, leaf);
    if (!r) return false;
    for (int i = 1; i < n; ++i)
        if (!r.Skip()) return false;
    // The type of the caller's variable picks the parser at compile time; whatever is neither int
    // nor double is read as text.
    if constexpr (std::is_same_v<T, int>) return r.Int(value);
    else if constexpr (std::is_same_v<T, double>) return r.Dbl(value);
    else return r.Str(value);
}

template <typename F>
void ForChildren(const CNode& node, const char* name, F f)
{
    // The child just handled is handed back to FindChild as the place to go on from, so f must
    // leave the node's children in place.
    for (const CNode* c = node.FindChild(Name(name)); c; c = node.FindChild(Name(name), c)) f(*c);
}

bool IsOnePipe(const CNode& strang)
{
    const CNode* onePipe = strang.FindChild(Name("EINROHRSTRANG"));
    double flag = 0.0;
    // A riser without the node, or with fewer than four values in its leaf, counts as not
    // one-pipe.
    return onePipe && LeafValue(*onePipe, "EINROHRSTRANG", 4, flag) && flag > 0.0;
}

// Metres to whole millimetres; a value that is no finite number or does not
// fit keeps the default.
void SetHeightMm(int& height, double metres)
{
    // Rounding comes before the cast because the cast cuts off decimals: a product slightly below
    // 2750 would become 2749. The range test must precede the cast too, since converting a double
    // that does not fit an int is undefined.
    const double mm = std::round(metres * 1000.0);
    if (std::isfinite(mm) && std::fabs(mm) < static_cast<double>(std::numeric_limits<int>::max()))
        height = static_cast<int>(mm);
}

// The heating surfaces of a storey, each with the side its apartment takes
// (the first apartment left, the next right, and so on) and the riser
// element it names; the apartments' elements are noted as the storey's.
template <typename F>
void ForEachHeatingSurface(const CNode& storey, int st, std::map<int, int>& storeyOfElement, F f)
{
    // The count starts anew for each storey and also moves on for apartments without heating
    // surfaces. With three apartments the sides are left, right, left.
    int apartment = 0;
    ForChildren(storey, "WOHNUNG", [&](const CNode& w) {
        int flat = 0;
        // emplace keeps the first entry, so an element number met twice stays with the storey that
        // named it first. Through these entries a manifold that names an apartment instead of a
        // storey still finds its storey.
        if (LeafValue(w, "ProEl", 2, flat)) storeyOfElement.emplace(flat, st);
        const int side = (apartment++ % 2 == 0) ? SG::eSideLeft : SG::eSideRight;
        ForChildren(w, "RAUM", [&](const CNode& room) {
            ForChildren(room, "HEIZFLAECHE", [&](const CNode& surface) {
                int riserElement = 0;
                // A surface whose leaf has no third value names no riser and is passed over here,
                // for the size check and the import alike.
                if (LeafValue(surface, "GD", 3, riserElement)) f(side, riserElement, surface);
            });
        });
    });
}

// The risers of the heating root in the order of their element index; that
// one order numbers them for radiators and manifolds alike.
std::vector<const CNode*> SortedRisers(const CNode& warm)
{
    std::vector<std::pair<int, const CNode*>> risers;
    ForChildren(warm, "STRANG", [&](const CNode& s) {
        // A riser without this leaf gets no number at all, so neither its radiators nor its
        // manifolds are counted or imported.
        if (!s.FindLeaf(kProEl)) return;
        int order = 0;
        LeafValue(s, "ProEl", 1, order);
        risers.emplace_back(order, &s);
    });
    // The sort has to be stable: risers with equal index, such as several that lack one and stay
    // at 0, keep their document order. The size check and the import each call this function and
    // rely on getting the same numbering.
    std::stable_sort(risers.begin(), risers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const CNode*> sorted;
    for (const auto& r : risers) sorted.push_back(r.second);
    return sorted;
}

// Whether the building gives more than a scheme holds: the bounds of the
// scheme reader (storeys, risers, riser cells, symbols a side, the boiler
// the import adds counted). Counted before anything changes, so that a
// refused building leaves the scheme as it was.
bool TooLargeForAScheme(const CNode* building, const CNode* warm, CSgBuildingReader& reader)
{
    // This is a dry run of the import: it resolves risers, storeys and sides by the same rules but
    // only counts. A change to how ImportBuilding places symbols must be repeated here, or the
    // limits are checked against the wrong numbers.
    const std::vector<const CNode*> risers = warm ? SortedRisers(*warm) : std::vector<const CNode*>();
    std::map<int, long long> riserOfElement;
    for (size_t i = 0; i < risers.size(); ++i) {
        int element = 0;
        if (LeafValue(*risers[i], "ProEl", 2, element)) riserOfElement.emplace(element, static_cast<long long>(i));
    }
    long long storeys = 0;
    std::map<std::tuple<long long, long long, int>, long long> perSide; // (storey, riser, side)
    bool tooMany = false;
    // Symbols add up per side of one riser on one storey, across apartments. Radiators with counts
    // of 2 and 3 on the same side make 5. Once a side is over the limit, tooMany stays set.
    const auto add = [&](long long storey, long long riser, int side, long long count) {
        long long& n = perSide[{storey, riser, side}];
        n += count;
        if (n > SgFilerIO::MaxSymbolsPerSide) tooMany = true;
    };
    std::map<int, int> storeyOfElement;
    if (building)
        ForChildren(*building, "BAUABSCHNITT", [&](const CNode& section) {
            ForChildren(section, "GESCHOSS", [&](const CNode& g) {
                // The number runs on across building sections: if the first section has three
                // storeys, the second one starts at 3.
                const int st = static_cast<int>(storeys++);
                int element = 0;
                if (LeafValue(g, "ProEl", 2, element)) storeyOfElement.emplace(element, st);
                ForEachHeatingSurface(g, st, storeyOfElement, [&](int side, int riserElement, const CNode& surface) {
                    const auto riser = riserOfElement.find(riserElement);
                    tSgBuildingRadiator radiator;
                    if (riser != riserOfElement.end() && reader.ReadRadiator(surface, radiator) && radiator.Count > 0)
                        add(st, riser->second, side, radiator.Count);
                });
            });
        });
    // Manifolds can only be counted after all storeys were visited, because they look up their
    // storey in the map filled above.
    for (size_t i = 0; i < risers.size(); ++i)
        ForChildren(*risers[i], "FBHVERTEILER", [&](const CNode& v) {
            int storeyElement = 0;
            // A manifold that names no known storey is counted on storey 0, where the import also
            // puts it.
            long long st = 0;
            if (LeafValue(v, "GD2", 3, storeyElement))
                if (const auto found = storeyOfElement.find(storeyElement); found != storeyOfElement.end())
                    st = found->second;
            tSgBuildingManifold manifold;
            if (reader.ReadManifold(v, manifold) && manifold.Data.ConnectionCount > 0)
                add(st, static_cast<long long>(i), SG::eSideRight, 1);
        });
    const long long riserCount = static_cast<long long>(risers.size());
    // The boiler symbol goes to the left side of the first riser on storey 0, so a side already
    // filled to the limit by radiators is refused.
    if (riserCount > 0 && storeys > 0) add(0, 0, SG::eSideLeft, 1);
    // The product is tested besides the two single limits, as 30 risers and 40 storeys may each be
    // allowed but make 1200 cells. It is computed in long long, so it does not overflow int.
    return tooMany || riserCount > CSgFiler::MaxStrangs || storeys > CSgFiler::MaxStoreys ||
           riserCount * storeys > CSgFiler::MaxRiserCells;
}

} // namespace

BOOL CSgFiler::ImportBuildingFile(const CString& path)
{
    CNode root;
    if (!TreeItems::ReadFromFile(path, root)) return FALSE;
    return ImportBuilding(root);
}

// Checks come first, then risers, storeys with radiators, manifolds, global armatures and the
// boiler. The order matters: radiators need the riser numbers, and manifolds need those and the
// storey numbers. Of the refusals, only one-pipe heating and excessive size set SchemeErrorText;
// the others return FALSE with the text empty.
BOOL CSgFiler::ImportBuilding(const CNode& root)
{
    SchemeErrorText.Empty();
    // Every refusal comes before the first change to the scheme.
    int version = 0;
    // A tree without a version number is accepted; only a number below 8 is refused.
    if (GetInt(root, "VERSION", version) && version < 8) return FALSE;
    // The tree may be the building itself or hold it as a child.
    const CNode* building = root.GetName() == "GEBAEUDE" ? &root : root.FindChild(Name("GEBAEUDE"));
    const CNode* warm = building ? building->FindChild(Name("RootWarm")) : nullptr;
    bool onePipe = false;
    if (warm) ForChildren(*warm, "STRANG", [&](const CNode& s) { onePipe = onePipe || IsOnePipe(s); });
    if (onePipe) {
        SchemeErrorText = SG::Translate(CString("Das Zeichnen der Einrohrheizung wird im Schemagenerator noch nicht unterstüzt."));
        return FALSE;
    }
    if (!m_zeq) return FALSE; // nowhere to keep storeys and risers
    CProjectBuildingReader projectReader;
    CSgBuildingReader* reader = SgModelServices().BuildingReader;
    // A registered reader takes precedence. The local one lives until the function ends, so the
    // pointer stays valid for both passes, which read every counted radiator and manifold a second
    // time.
    if (!reader) reader = &projectReader;

    if (TooLargeForAScheme(building, warm, *reader)) {
        SchemeErrorText = SG::Translate(CString("Das Strangschema ist zu groß und kann nicht gelesen werden."));
        return FALSE;
    }

    // Riser cells from an earlier scheme are dropped before new ones are sized, so that imported
    // symbols are not appended to old ones.
    for (int st = 0; st < GetStoreyCount(); ++st) m_zeq->GetStorey(st).Strangs.RemoveAll();

    // Risers, in the order of their element index; that one order numbers
    // them for radiators and manifolds alike.
    std::map<const CNode*, int> strangOfNode;
    // Two maps lead to the same riser number: radiators name their riser by element number, while
    // manifolds sit below the riser's node.
    std::map<int, int> strangOfElement;
    if (warm) {
        double defaultFlow = 0.0;
        double defaultReturn = 0.0;
        LeafValue(*warm, "GD", 1, defaultFlow);
        LeafValue(*warm, "GD", 2, defaultReturn);
        const std::vector<const CNode*> risers = SortedRisers(*warm);
        for (int i = 0; i < static_cast<int>(risers.size()); ++i) {
            const CNode& s = *risers[static_cast<size_t>(i)];
            SG::tStrangData& data = GetStrangData(i);
            int element = 0;
            if (LeafValue(s, "ProEl", 2, element)) strangOfElement.emplace(element, i);
            strangOfNode[&s] = i;
            LeafValue(s, "ProEl", 4, data.Name);
            double flow = 0.0;
            double ret = 0.0;
            LeafValue(s, "GD", 1, flow);
            LeafValue(s, "GD", 2, ret);
            // The defaults of the heating root apply only if both temperatures are zero. With
            // defaults 70/55, a riser with 0/0 gets 70/55, but one with 60/0 keeps 60/0.
            if (flow == 0.0 && ret == 0.0) {
                flow = defaultFlow;
                ret = defaultReturn;
            }
            data.HZ.VLTemp = flow;
            data.HZ.RLTemp = ret;
        }
    }
    const int strangCount = GetStrangCount();

    // Storeys with their radiators.
    std::map<int, int> storeyOfElement;
    int storeyIndex = 0;
    if (building) {
        ForChildren(*building, "BAUABSCHNITT", [&](const CNode& section) {
            ForChildren(section, "GESCHOSS", [&](const CNode& g) {
                if (storeyIndex >= MaxStoreys) return;
                const int st = storeyIndex++;
                SG::tStorey& storey = GetStorey(st);
                storey.Strangs.SetSize(strangCount);
                LeafValue(g, "ProEl", 4, storey.Name);
                int element = 0;
                if (LeafValue(g, "ProEl", 2, element)) storeyOfElement.emplace(element, st);
                CString kind;
                int number = 0;
                // With the kind "$NR2" and number 3 the layer key becomes "03"; otherwise the
                // storey keeps the key it has.
                if (LeafValue(g, "ProEl", 3, kind) && kind == "$NR2" && LeafValue(g, "ProEl", 1, number))
                    storey.LayerKey = CString::Formatted("%02i", number);
                double height = 0.0;
                LeafValue(g, "GD", 1, height);
                // The second "Exp" value stands in when the first "GD" value is missing or zero.
                if (height == 0.0) LeafValue(g, "Exp", 2, height);
                SetHeightMm(storey.Height, height);

                ForEachHeatingSurface(g, st, storeyOfElement, [&](int side, int riserElement, const CNode& surface) {
                    const auto riser = strangOfElement.find(riserElement);
                    // Radiators whose riser is unknown are left out, just as the size check does
                    // not count them.
                    if (riser == strangOfElement.end() || riser->second >= storey.Strangs.GetSize()) return;
                    tSgBuildingRadiator radiator;
                    if (!reader->ReadRadiator(surface, radiator)) return;
                    SG::tStrangSide& target = m_zeq->GetStorey(st).Strangs[riser->second].GetSide(side);
                    // A count of 3 gives three separate symbols with the same pin and data.
                    for (int k = 0; k < radiator.Count && target.Symbols.GetSize() < SgFilerIO::MaxSymbolsPerSide; ++k) {
                        SG::tSymbol& symbol = target.Symbols[target.AddSymbol(SG::tSymbol())];
                        symbol.Pin = radiator.Pin;
                        symbol.SetBlockName(CString("Radiator"));
                        symbol.SetConnMode(1);
                        symbol.ConnSetName = radiator.ConnSetName;
                        symbol.GetRadiatorData() = radiator.Data;
                    }
                });
            });
        });
    }

    // Floor-heating manifolds on the right side of their riser.
    if (warm) {
        // This walks the nodes in document order, not sorted, so the riser number comes from the
        // node map; risers without a number are skipped.
        ForChildren(*warm, "STRANG", [&](const CNode& s) {
            const auto riser = strangOfNode.find(&s);
            if (riser == strangOfNode.end()) return;
            ForChildren(s, "FBHVERTEILER", [&](const CNode& v) {
                int storeyElement = 0;
                int st = 0;
                if (LeafValue(v, "GD2", 3, storeyElement)) {
                    const auto found = storeyOfElement.find(storeyElement);
                    if (found != storeyOfElement.end()) st = found->second;
                }
                tSgBuildingManifold manifold;
                if (!reader->ReadManifold(v, manifold) || manifold.Data.ConnectionCount <= 0) return;
                SG::tStrangSide& target = GetStrang(st, riser->second).Sides[SG::eSideRight];
                if (target.Symbols.GetSize() >= SgFilerIO::MaxSymbolsPerSide) return;
                SG::tSymbol& symbol = target.Symbols[target.AddSymbol(SG::tSymbol())];
                symbol.Pin = manifold.Pin;
                symbol.SetBlockName(CString("FHManifold"));
                symbol.GetFHManifoldData() = manifold.Data;
            });
        });
    }

    if (building) reader->ApplyGlobalArmatures(*building);

    if (!IsEmpty()) {
        Settings.ActualStrangInd = 0;
        // The boiler is added after the radiators and so becomes the last symbol on its side.
        SG::tStrangSide& side = GetStrang(0, 0).Sides[SG::eSideLeft];
        side.Symbols[side.AddSymbol(SG::tSymbol())].SetBlockName(CString("X_KESSELKomponente_V"));
    }
    SetModified(1);
    return TRUE;
}
