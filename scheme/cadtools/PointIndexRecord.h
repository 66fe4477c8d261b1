#pragma once
// What the last build of the pipe connector's point indexes read from model
// space (each line's and polyline's ends, each block reference's block and
// attribute positions, each block's name), kept with a write log of the
// database. A later build asks it first: when nothing the log lists changes
// what was read, the indexes are as a new build would make them and the
// build is skipped. Model space is walked once per change, not once per use.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/ArxWriteLog.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/mfc/CString.h"

#include <cstdint>
#include <memory>
#include <vector>

class AcDbDatabase;

class PointIndexRecord {
public:
    // Starts the record of a build from that database's model space on that
    // grid; what was recorded before is dropped.
    void Begin(AcDbDatabase* db, double grid);
    void AddLine(AcDbObjectId id, const AcGePoint3d& start, const AcGePoint3d& end);
    // hasEnds false: a polyline whose ends could not be read.
    void AddPolyline(AcDbObjectId id, bool hasEnds, const AcGePoint3d& first, const AcGePoint3d& last);
    void AddReference(AcDbObjectId id, AcDbObjectId block);
    // An attribute position of the reference added last.
    void AddAttribute(AcDbObjectId id, const AcGePoint3d& position);
    void AddBlockName(AcDbObjectId block, const CString& name);
    // The build is complete: the record may answer from now on.
    void End();
    // Nothing is recorded: the next build reads model space.
    void Forget();

    // True when a build from db on grid would read now what the recorded
    // one read; the log starts again from here then.
    bool StillCurrent(AcDbDatabase* db, double grid);

    // Off, every build reads model space: tests draw both ways and compare.
    static void SetReuse(bool on);
    static bool Reuse();
    // How many builds have read model space so far.
    static long ModelSpaceReads();

private:
    enum class Kind : std::uint8_t { Line, Polyline, PolylineWithoutEnds, Reference, Block };
    struct Entry {
        AcDbObjectId Id;
        Kind What = Kind::Line;
        AcGePoint3d A, B;         // line and polyline ends
        AcDbObjectId Block;       // a reference's block
        std::uint32_t First = 0;  // a reference's first attribute; a block's name
        std::uint32_t Count = 0;  // a reference's attributes
    };
    struct Attribute {
        AcDbObjectId Id;
        AcGePoint3d Position;
    };
    bool Unchanged(const Entry& e) const;
    bool AttributesUnchanged(const Entry& e, const class AcDbBlockReference* ref) const;
    bool MayEnterIndex(AcDbObjectId id) const;

    AcDbDatabase* m_db = nullptr;
    AcDbObjectId m_modelSpace;
    double m_grid = 0.0;
    bool m_valid = false;
    std::unique_ptr<ArxWriteLog> m_log;
    std::vector<Entry> m_entries;
    std::vector<Attribute> m_attributes;
    std::vector<CString> m_names;
};
