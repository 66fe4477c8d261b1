#pragma once
// The automatic fittings engine: it takes pipe lines (by id, or by layer),
// cleans them up, splits them where others cross them or end on them,
// detects where they meet and inserts bends, tees, cross tees and the
// elbows of connection circles there, trimming the lines to the fittings'
// legs. Fitting markers are circles over the fitting blocks.
//
// The engine holds the model space open for write from its first pass
// until CloseModelSpace or its destructor; everything it does in model
// space goes through that record.

#include "scheme/cadtools/FittingsNames.h"

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePoint3dArray.h"
#include "platform/arx/base/AcGeVector3d.h"
#include "platform/cadkit/AttributeSources.h"
#include "platform/mfc/CString.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

class AcDbBlockTableRecord;
class AcDbDatabase;
class AcDbEntity;
class AcDbLine;
struct AcDbStub;
class TORVEKVARS;
namespace Fittings {
class EndCounts;
struct QueryBox;
}

class CAutoFittings {
public:
    // Asked before a line is split; 0 forbids the split.
    using SplitVeto = int (*)(AcDbObjectId line);
    // Told after a line was split, with the new piece.
    using SplitNotification = void (*)(AcDbObjectId line, AcDbObjectId piece);

    // How a line is drawn, shared by the lines drawn alike (a pass's lines
    // are drawn in a few ways), so that a line's record holds only its
    // points and state: the passes read the records over and over.
    struct LineLook {
        CString Layer;
        CString Linetype;
        int Colour = 0;
        int LineWeight = 0;
    };
    struct LineRecord {
        AcDbObjectId Entity;
        AcGePoint3d Start;
        AcGePoint3d End;
        const LineLook* Look = nullptr;
        unsigned char Erased = 0;
        unsigned char StartServed = 0;
        unsigned char EndServed = 0;
        // The record's place in the list (lines a split adds come last); 32
        // bits keep the record at 72 bytes.
        uint32_t Index = 0;

        const CString& Layer() const { return Look->Layer; }
        const CString& Linetype() const { return Look->Linetype; }
        int Colour() const { return Look->Colour; }
        int LineWeight() const { return Look->LineWeight; }
    };
    struct CircleRecord {
        AcDbObjectId Entity;
        AcGePoint3d Centre;
        double Radius = 0.0;
        int Colour = 0;
        CString Layer;
        CString Linetype;
        unsigned char Erased = 0;
        unsigned char Used = 0;
    };
    struct BlockRecord {
        AcGePoint3d Position;
        double Size = 0.0;
        AcDbObjectId Entity;
        unsigned char Erased = 0;
    };
    // A line of a fitting and its end at the fitting (1 start, 2 end).
    struct LineEnd {
        LineRecord* Line = nullptr;
        int End = 0;
    };
    struct FittingRecord {
        AcGePoint3d Point;
        CString Layer;
        double Angle = 0.0;
        double Size = 0.0;
    };
    struct BendRecord : FittingRecord {
        LineEnd Lines[2];
    };
    struct TeeRecord : FittingRecord {
        LineEnd Lines[3];
    };
    struct CrossTeeRecord : FittingRecord {
        LineEnd Lines[4];
    };
    struct CircleElbowRecord : FittingRecord {
        CircleRecord* Circle = nullptr;
        LineEnd Line;
    };

    // Any argument may be null: the working database, no model space open
    // yet, and the module's store (a store of the engine's own when the
    // module has none).
    CAutoFittings(AcDbDatabase* database, AcDbBlockTableRecord* modelSpace, TORVEKVARS* store);
    ~CAutoFittings();
    CAutoFittings(const CAutoFittings&) = delete;
    CAutoFittings& operator=(const CAutoFittings&) = delete;

    void AddLayers(const AcDbObjectIdArray& layers);
    void ClearLayers();
    // Runs the passes over the ids that lie on the layer set's layers.
    void ProcessEntities(const AcDbObjectIdArray& ids);
    // Opens the model space and runs the passes over its entities on the
    // layer set's layers.
    void ProcessLayers();
    void CloseModelSpace();

    // Removes every marker (and every circle on layer "FITTINGS") and, when
    // asked, marks the fitting blocks again ("FIT_T..." only with teesOnly).
    void RefreshFittingMarkers(BOOL markFittings, BOOL teesOnly);
    // A marker circle over each listed fitting block; nothing while no
    // model space is open.
    void AddFittingMarkers(const AcDbObjectIdArray& ids);
    // Marks the one block when "FITSTATE" is on. The tee insertion of the
    // pipe attachment hands every tee it inserts here.
    static void MarkFitting(const AcDbObjectId& id);

    // The layer compatibility of two layer names (strict: the medium rules).
    bool LayersCompatible(const CString& a, const CString& b, bool strict);

    // The layer set of the next ProcessLayers, where the caller knows it
    // (empty: not known). The walk of this pass then notes the entities on
    // those layers, and the next pass over just that set reads them and the
    // entities appended since instead of walking the whole model space
    // again (a walk from a note makes none). For a caller that moves no
    // entity of the model space onto another layer in between (the engine
    // moves none); appended and erased entities are read as a walk reads
    // them.
    AcDbObjectIdArray NextLayers;
    SplitVeto CanSplit = nullptr;
    SplitNotification LineSplit = nullptr;
    AcDbObjectIdArray Layers;
    int CrossTees = 0;
    int CrossTeeDetectionOnly = 0;
    int Bends = 0;
    int CleanUp = 1;
    int PrintMessages = 1;
    int InsertFittings = 1;
    int UseMediumRules = 1;
    int Warnings = 0;
    int SpecialBendAngles = 0;
    double PointTolerance = 0.0;
    AcDbDatabase* Database = nullptr;
    AcDbBlockTableRecord* ModelSpace = nullptr;
    TORVEKVARS* Store = nullptr;
    // The records' lists grow at their end and keep every record in place
    // (the passes hold records by address), in blocks rather than one node
    // each.
    std::deque<LineRecord> LineList;
    std::deque<LineLook> LineLooks;
    std::deque<CircleRecord> CircleList;
    std::deque<BlockRecord> BlockList;
    CString FittingsFolder;
    AcGePoint3dArray ErrorPoints;
    AcGePoint3dArray WarningPoints;
    int LayerManagement = 1;
    int MediumPartInLayerNames = 0;
    std::map<CString, CString> NeverJoinedMedia;
    std::map<CString, CString> MediaJoinedAmongThemselves;
    std::map<CString, CString> CompatibleLayers;
    std::map<CString, CString> IncompatibleLayers;
    std::map<CString, CString> SameMediumLayers;
    std::map<CString, CString> DifferentMediumLayers;
    std::deque<BendRecord> BendList;
    long BendCount = 0;
    std::deque<TeeRecord> TeeList;
    long TeeCount = 0;
    std::deque<CrossTeeRecord> CrossTeeList;
    long CrossTeeCount = 0;
    std::deque<CircleElbowRecord> CircleElbowList;
    long CircleElbowCount = 0;
    double FittingSize = 0.0;
    double DrawingUnit = 1.0;

    // The ids the last ProcessEntities or ProcessLayers kept for the
    // collection.
    AcDbObjectIdArray Selected;
    // For tests: the passes test every pair of lines instead of asking the
    // grid; both ways give the same records in the same order.
    bool UseIndex = true;

private:
    void ClearLists();
    bool OpenModelSpace();
    bool OnLayerSet(const AcDbObjectId& entity) const;
    void Collect(const AcDbObjectIdArray& ids);
    // Collect in parts: the media rules read once, then each entity (open
    // for read) into its list.
    struct Collection;
    void PrepareCollection();
    void CollectEntity(Collection& names, const AcDbEntity* e, const AcDbObjectId& id);
    void Run();
    void Print(const char16_t* format, long count) const;

    // Passes (FittingsCleanUp.cpp, FittingsSplit.cpp, FittingsDetect.cpp).
    void CleanUpPass();
    void MarkServedEnds();
    void SplitAtCrossings();
    void SplitAtTeePoints();
    long EraseShortLines();
    bool SplitLine(LineRecord& line, const AcGePoint3d& at);
    void EraseLine(LineRecord& line);
    // Every pair of lines with free ends, compatible and not aligned, in
    // list order, for the lines `worth` says may be part of a fitting (asked
    // at each line's turn; a line it turns down is not looked near). Both
    // are called directly, not through a function object, as they are asked
    // for every line and every near pair (FittingsDetect.cpp).
    template <class Worth, class Visit>
    void ForEachMeetingPair(bool strict, Worth worth, Visit visit);
    // Asks memory ahead for what the walk over the lines will read a few
    // lines on: the line's record, then the grid cells at its free ends (or
    // its start, for a query along the `whole` line) (FittingsPasses.h).
    void AskAheadOfLine(size_t i, bool whole) const;
    // The line ends counted within t (FittingsDetect.cpp), and how many
    // lines were counted; kept for the next detection while no line changes.
    struct CountedEnds;
    const Fittings::EndCounts& EndsCounted(double t, size_t& lines);
    // The last counts' bound at an end of a counted line, up to four.
    unsigned EndsNear(const LineRecord& l, int end);
    // A free end of the line may meet that many ends (EndsNear's bound).
    bool FreeEndNear(const LineRecord& l, unsigned ends);
    void DetectCrossTees();
    void DetectTees();
    void DetectBends();
    void DetectCircleElbows();
    // The short-line check for a fitting at p; false (error point) when
    // no fitting fits.
    bool SizeFor(const AcGePoint3d& p, std::initializer_list<const LineRecord*> lines, double& size);
    bool CrossTeesStrict();

    // Insertion (FittingsInsert.cpp).
    void InsertCrossTees();
    void InsertTees();
    void InsertBends();
    void InsertCircleElbows();
    AcDbObjectId FittingDefinition(const CString& name);
    void InsertFitting(const AcDbObjectId& block, const AcGePoint3d& p, double size, const CString& layer,
                       const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z,
                       const LineRecord* first);
    // Reads the line's points into its record (false where an open for read
    // of the line would fail); MoveLineEnd opens it for the write.
    bool ReadLine(LineRecord& line);
    bool MoveLineEnd(LineRecord& line, int end, const AcGePoint3d& to);

    // The lines a pass tests near the box of a and b (all but `self`), in
    // list order, also those appended meanwhile; stops when `visit`
    // answers true.
    template <class Visit>
    void ForEachNear(const LineRecord* self, const AcGePoint3d& a, const AcGePoint3d& b, double margin, Visit visit);
    // The same near the line's free ends only (those free when asked), for
    // a pass that looks for lines at an end of the line: a long line's
    // whole box holds many lines none of its ends comes near.
    template <class Visit>
    void ForEachNearFreeEnds(const LineRecord& line, double margin, Visit visit);
    template <class Visit>
    void ForEachNearBoxes(const LineRecord* self, const Fittings::QueryBox* boxes, size_t count, double margin,
                          Visit visit);
    void IndexLine(LineRecord& line);
    void BuildIndex();

    CString MediumOf(const CString& layer);
    bool Cached(const std::map<CString, CString>& cache, const CString& a, const CString& b) const;
    static void Remember(std::map<CString, CString>& cache, const CString& a, const CString& b);

    // The entities a walk noted for the next pass over NextLayers (and
    // those it could not read), in their order, and how many of the model
    // space's entities it walked.
    struct NotedEntities {
        const AcDbBlockTableRecord* Space = nullptr;
        AcDbObjectIdArray Layers;
        std::vector<AcDbStub*> Entities;
        size_t Walked = 0;
    };
    NotedEntities m_noted;

    TORVEKVARS* m_ownStore = nullptr;
    std::vector<LineRecord*> m_lines;
    struct Grid;
    Grid* m_grid = nullptr;
    // ForEachNear's candidate lists, one for each depth of nested calls,
    // kept so that a call allocates none.
    std::deque<std::vector<LineRecord*>> m_nearBatches;
    size_t m_nearDepth = 0;
    std::map<CString, CString> m_mediumOfLayer;
    // Per run: block definitions, layers and linetypes by name.
    std::vector<std::pair<CString, AcDbObjectId>> m_blocks;
    Fittings::IdsByName m_layerIds, m_linetypeIds;
    // The fittings' attribute definitions, read once while unchanged, and
    // their frames by their exact inputs, for all the fittings this engine
    // inserts.
    AttributeSources m_attributeSources;
    AcDbObjectId LayerIdOf(const CString& name);
    AcDbObjectId LinetypeIdOf(const CString& name);
    int m_crossTeesStrict = -1;
    CountedEnds* m_endCounts = nullptr;
    // Each write of a line's points (clean-up, split, moved end) counts.
    size_t m_lineEdits = 0;
    // The lines that may be shorter than EraseShortLines' limit at the unit
    // m_shortUnit: those collected so, and the parts of splits since made so.
    // Complete while m_shortEdits counts every write of a line's points; a
    // write of another kind leaves it incomplete, and the erase then reads
    // every line. Spares the erase a walk over all records after the splits.
    std::vector<LineRecord*> m_mayBeShort;
    size_t m_shortEdits = 0;
    double m_shortUnit = 0.0;
    bool TooShort(const LineRecord& l, double unit) const;
};
