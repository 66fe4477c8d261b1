#pragma once
// The automatic fittings engine: it takes pipe lines (by id, or by layer),
// and is to detect where they meet and insert bends, tees, cross tees and
// the elbows of connection circles there.
//
// Not yet: inserts nothing. The engine is made, reads its settings, takes
// its layer set and makes its selection; collection, clean-up, splitting,
// detection, insertion and the fitting markers are not built, so a run
// leaves the drawing as it was and prints nothing.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePoint3dArray.h"
#include "platform/mfc/CString.h"

#include <list>
#include <map>

class AcDbBlockTableRecord;
class AcDbDatabase;
class TORVEKVARS;

class CAutoFittings {
public:
    // Asked before a line is split; 0 forbids the split.
    using SplitVeto = int (*)(AcDbObjectId line);
    // Told after a line was split, with the new piece.
    using SplitNotification = void (*)(AcDbObjectId line, AcDbObjectId piece);

    struct LineRecord {
        AcDbObjectId Entity;
        AcGePoint3d Start;
        AcGePoint3d End;
        int Colour = 0;
        CString Layer;
        CString Linetype;
        int LineWeight = 0;
        unsigned char Erased = 0;
        unsigned char StartServed = 0;
        unsigned char EndServed = 0;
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
    // Not yet: inserts nothing. Keeps the ids on the layer set's layers
    // and stops before the collection.
    void ProcessEntities(const AcDbObjectIdArray& ids);
    // Not yet: inserts nothing. Opens the model space and selects the
    // entities on the layer set's layers, and stops before the collection.
    void ProcessLayers();
    void CloseModelSpace();

    // Not yet: inserts nothing (no markers are drawn or removed).
    void RefreshFittingMarkers(BOOL markFittings, BOOL teesOnly);
    // Not yet: inserts nothing.
    void AddFittingMarkers(const AcDbObjectIdArray& ids);
    // Not yet: inserts nothing. The tee insertion of the pipe attachment
    // hands every tee it inserts here.
    static void MarkFitting(const AcDbObjectId& id);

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
    std::list<LineRecord> LineList;
    std::list<CircleRecord> CircleList;
    std::list<BlockRecord> BlockList;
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
    std::list<BendRecord> BendList;
    long BendCount = 0;
    std::list<TeeRecord> TeeList;
    long TeeCount = 0;
    std::list<CrossTeeRecord> CrossTeeList;
    long CrossTeeCount = 0;
    std::list<CircleElbowRecord> CircleElbowList;
    long CircleElbowCount = 0;
    double FittingSize = 0.0;
    double DrawingUnit = 1.0;

    // The ids the last ProcessEntities or ProcessLayers kept for the
    // collection.
    AcDbObjectIdArray Selected;

private:
    void ClearLists();
    bool OpenModelSpace();
    bool OnLayerSet(const AcDbObjectId& entity) const;
    TORVEKVARS* m_ownStore = nullptr;
};
