#pragma once
// The run state of a scheme drawing: settings of the run, the lists the passes
// fill and the ids of what they drew. Made by the drawing's constructor, reset
// at the start of every run (Init), freed with the drawing.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcDbExtents.h"
#include "platform/arx/base/AcGeScale3d.h"
#include "platform/arx/base/AcGeTol.h"
#include "platform/basekit/CArrayEx.h"
#include "platform/cadkit/AttributeSources.h"
#include "platform/cadkit/tLineSeg.h"
#include "platform/mfc/CMapStringToString.h"
#include "platform/mfc/CString.h"
#include "scheme/cadtools/ConnTypes.h"
#include "scheme/cadtools/ObjectIdMap.h"
#include "scheme/drawing/FrameworkLayerCache.h"
#include "scheme/drawing/SgStrangGeometry.h"
#include "scheme/model/CSgDrawing.h"
#include "scheme/model/SgPositions.h"
#include "scheme/model/SgSchemeExtents.h"
#include "scheme/model/SgSection.h"
#include "scheme/model/SgSymbolChain.h"
#include "scheme/model/SgSymbolProps.h"

#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class CPipeConnector;
namespace SgDraw {
class tArmature;
}

struct CSgDrawing::tState {
    tState();
    ~tState();
    tState(const tState&) = delete;
    tState& operator=(const tState&) = delete;

    using ChainList = std::vector<std::unique_ptr<SG::tSymbolChain>>;

    double DrawingUnit = 1.0;         // drawing units per millimetre ("ZEICHNUNGSEINHEIT")
    double MetresPerUnit = 0.001;     // 0.001 / DrawingUnit
    double SymbolSpacing = 0.0;       // SymbolDist in drawing units
    double Unit100mm = 100.0;         // DrawingUnit * 100
    AcGeScale3d UnitScale{1.0};
    AcGeScale3d SheetScale{50.0};     // sheet, its blocks and texts ("MASSSTAB" 50)
    AcGeScale3d SymbolFactorScale{25.0};
    AcGeScale3d LabelTextScale{125.0};
    AcGeTol Tolerance{0.1, 0.0017453292519943296};
    CPipeConnector* PipeConnector = nullptr;  // the connection singleton; not owned
    SG::tSchemeExtents SchemeExtents;
    SG::tSymbolPos ErrorPos;
    AcDbExtents LayoutExtents;
    CString ExtentsKey;
    CArrayEx<int> UsedStrangs;        // ascending indexes of risers with symbols
    CArrayEx<SG::tSection> Sections;
    CArrayEx<tLineSeg> PageBreakLines;
    AcDbObjectIdArray StrangLines;    // riser lines handed to the fittings pass
    AcDbObjectIdArray SectionBreakLines;
    AcDbObjectId TitleBlockRef;
    AcDbObjectId TextLayer;
    CArrayEx<ConnTypes::EPipeType> MediumOrder;
    int StoreyCount = 0;
    std::unordered_map<AcDbObjectId, int> StrangLineIndex;   // riser line -> its group
    ObjectIdMap<int> EntityStorey{311};                      // drawn entity -> storey
    std::vector<std::unique_ptr<AcDbObjectIdArray>> StrangLineGroups;
    std::unordered_map<AcDbObjectId, int> ExcludedLines;     // left alone by the fittings
    FrameworkLayerCache FrameworkLayers;                     // kept while a run draws
    // The filer's symbol prefix and the net it is for: the layer look-ups
    // ask for it per piece, and it is made anew only when the net changes.
    CString SymbolPrefix;
    int SymbolPrefixNet = -1;
    // The symbol blocks' attribute definitions, read once while unchanged:
    // made at a run's start and dropped at its end (null outside a run).
    std::unique_ptr<AttributeSources> SymbolAttributes;
    std::map<CString, AcDbObjectId> SymbolBlocks;            // symbol blocks found in this run, by name
    // The entry of SymbolBlocks last answered; entries stay where they are
    // while the map holds them, and whoever empties it forgets this too.
    std::pair<const CString, AcDbObjectId>* LastSymbolBlock = nullptr;
    std::map<CString, AcDbExtents> BlockExtents;             // by block name
    int RegionalVariant = 0;          // drinking water only
    CSgFiler* Filer = nullptr;        // the owning document; not owned
    std::map<CString, SG::tSymbolProps> SymbolProps;         // by block name
    // The entry of SymbolProps last found, by its name (see GetSymbolProps).
    // An entry of the map stays where it is while it is in the map: whoever
    // erases entries or refills the map forgets it (ForgetSymbolProps).
    CString LastSymbolPropsName;
    const SG::tSymbolProps* LastSymbolProps = nullptr;
    void ForgetSymbolProps()
    {
        LastSymbolProps = nullptr;
        LastSymbolPropsName = CString();
    }
    ChainList RunChains[3];           // supply, return, circulation
    ChainList OtherChains;
    int CurrentMedium[2] = {0, 0};    // the chain's medium and the medium of its layer
    AcDbObjectId CurrentLayer;
    CArrayEx<const SG::tSymbol*> PipeRunStarts;
    std::unordered_map<AcDbObjectId, std::unique_ptr<SgDraw::tArmature>> Armatures;
    CMapStringToString TitleBlockTexts;
    CString SymbolFolder;
    CString LabelFolder;
    CString FittingsFolder;

    // --- dr-core: the pipeline's own bookkeeping ---
    // Per riser, its record in each storey (null where the storey lacks it).
    std::vector<std::vector<SG::tStrang*>> StrangLinks;
    // Per riser the x of its main line and of its second line, set by the
    // layout; the placement stands the left side's symbols off the first,
    // the right side's off the second.
    std::vector<std::pair<double, double>> StrangLineX;
    // dr-chains: the run-time geometry of every riser, by riser index.
    std::vector<SG::tStrangGeometry> StrangGeometry;

    // --- dr-connect: per (storey, riser, side, run) the lines of the chains
    // --- that meet the riser there: slot 0 branches, slot 1 supply chains ---
    // --- (looked up per link and never walked, so kept by hash) ---
    struct RiserBranchKeyHash {
        size_t operator()(const std::array<int, 4>& k) const noexcept
        {
            size_t h = 0;
            for (const int v : k) h = h * 1000003u ^ static_cast<size_t>(static_cast<unsigned>(v));
            return h;
        }
    };
    std::unordered_map<std::array<int, 4>, std::array<AcDbObjectId, 2>, RiserBranchKeyHash> RiserBranchLines;
};

// Made by the per-net constructors; the deleter goes with the pointer, so the
// model frees the state without knowing its type.
std::unique_ptr<CSgDrawing::tState, void (*)(CSgDrawing::tState*)> MakeDrawingState();
