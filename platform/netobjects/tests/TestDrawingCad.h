#pragma once
// A small CAD interface over our drawing database for the net-object tests:
// the operations the walk and the entity update call, done on the working
// database, everything else "not there". The layer sets of the net are
// given by the test. Builders put lines, polylines and symbols with port
// attributes into model space.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/netkit/CADWrapperFake.h"

#include <map>
#include <utility>
#include <vector>

class TestDrawingCad : public CADWrapperFake {
public:
    double unit = 1.0;
    std::map<int, std::vector<CString>> layerSets;

    bool RegisterApplication(const ACHAR* appName) override;
    void ReportWorkingDatabase(void (*callback)(const ACHAR* address)) override;
    bool GetXData(const CString& handle, ResultBufferList& items, const ACHAR* appName) override;
    bool SetXData(const CString& handle, const ResultBufferList& items) override;
    bool IsValidHandle(const CString& handle) override;
    bool GetModelSpaceEntities(const CStringList& layerNames, CStringArray& handles) override;
    CString GetLayerName(const CString& handle) override;
    CString GetEntityTypeName(const CString& handle) override;
    bool GetInsertName(int netType, const CString& handle, CString& name) override;
    double GetDrawingUnit(bool reread) override;
    bool GetInsertionPoint(const CString& handle, tvkBasePoint3d& point) override;
    int GetVertices(const CString& handle, CArray<tvkBasePoint3d>& points) override;
    // A curve's two ends, as the adapter gives them: none (false) for a
    // closed polyline, whose start is its end.
    bool GetConnectionPoints(const CString& handle, const CString& tagPattern, int unused,
                             CArray<tvkBasePoint3d>& points) override;
    bool GetConnections(const CString& handle, const CString& tagPattern, int unused,
                        CArray<tvkNetAnschluss*>& records) override;
    bool GetNetLayerNames(int layerSet, CStringList& names, bool clear) override;
};

// Builders on the working database; each answers the new entity's handle.
namespace TestDrawing {
CString Line(const char* layer, const AcGePoint3d& a, const AcGePoint3d& b);
CString Polyline(const char* layer, const std::vector<AcGePoint3d>& points, bool closed = false);
CString Circle(const char* layer, const AcGePoint3d& centre);
// A block reference of a block of that name (made on first use) with one
// attribute per port: its tag and its position in the world.
CString Symbol(const char* layer, const char* block, const AcGePoint3d& at,
               const std::vector<std::pair<const char*, AcGePoint3d>>& ports);
// Gives the entity the record of the application (registered on the way).
void AddRecord(const CString& handle, const char* app);
} // namespace TestDrawing
