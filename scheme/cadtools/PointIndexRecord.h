#pragma once
// What the last build of the pipe connector's point indexes read from model
// space (each line's and polyline's ends and layer, each block reference's
// block and attribute positions, each block's name), kept with a write log of the
// database. A later build asks it first: when nothing the log lists changes
// what was read, the indexes are as a new build would make them and the
// build is skipped. Model space is walked once per change, not once per use.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/ArxWriteLog.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/mfc/CString.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class AcDbBlockTableRecord;
class AcDbDatabase;
class AcDbLine;
class AcDbPolyline;

class PointIndexRecord {
public:
    // Starts the record of a build from that database's model space on that
    // grid, room made for that many entities; what was recorded before is
    // dropped.
    void Begin(AcDbDatabase* db, double grid, std::size_t entities);
    void AddLine(const AcDbLine* line);
    void AddPolyline(const AcDbPolyline* polyline);
    void AddReference(AcDbObjectId id, AcDbObjectId block);
    // An attribute position of the reference added last.
    void AddAttribute(AcDbObjectId id, const AcGePoint3d& position);
    void AddBlockName(AcDbObjectId block, const CString& name);
    // The build is complete: the record may answer from now on. Model space
    // is still open: the record notes how far the build read it.
    void End(const AcDbBlockTableRecord* space);
    // Nothing is recorded: the next build reads model space.
    void Forget();

    // What a build from db on grid would read now, against the recorded one.
    enum class Change {
        None,     // the same
        Appended, // the same, then the entities appended to model space since
        Other,    // something else: a build reads model space anew
    };
    // Appended: `firstAppended` is the position in model space of the first
    // entity appended since, and the record goes on from the recorded build:
    // the appended entities are added (Add...) and End closes the record. The
    // log starts again from here unless the answer is Other.
    Change Compare(AcDbDatabase* db, double grid, std::size_t& firstAppended);

    // The recorded pipe ends in the order a build enters them: every line's
    // two ends in model-space order (those of the entries from `firstEntry`
    // on), then every polyline's with ends (ForEachPolylineEnds).
    template <typename F>
    void ForEachLineEnds(std::size_t firstEntry, F&& f) const
    {
        for (std::size_t i = firstEntry; i < m_entries.size(); ++i)
            if (m_entries[i].What == Kind::Line) f(m_entries[i].Id, m_entries[i].A, m_entries[i].B);
    }
    template <typename F>
    void ForEachPolylineEnds(F&& f) const
    {
        for (const Entry& e : m_entries)
            if (e.What == Kind::Polyline) f(e.Id, e.A, e.B);
    }
    // How many polylines with ends are recorded (those ForEachPolylineEnds
    // visits).
    std::size_t PolylineEndsCount() const { return m_polylineEnds; }
    // How many entries are recorded: the first appended one's position.
    std::size_t EntryCount() const { return m_entries.size(); }
    // Every recorded line and polyline in model-space order: f(id, layer,
    // isLine, isPipe, start, end). A pipe is what a pipe segment (tLineSeg)
    // reads: a line, or a polyline of two vertices or more, with its ends as
    // a curve's start and end point; start and end are those ends (the
    // origin where isPipe is false).
    template <typename F>
    void ForEachCurve(F&& f) const
    {
        static const AcGePoint3d none;
        for (const Entry& e : m_entries)
            if (e.What == Kind::Line) f(e.Id, e.Layer, true, true, e.A, e.B);
            else if (e.What == Kind::Polyline || e.What == Kind::PolylineWithoutEnds) {
                f(e.Id, e.Layer, false, e.Pipe, e.Pipe ? m_pipeEnds[e.First].Start : none,
                  e.Pipe ? m_pipeEnds[e.First].End : none);
            }
    }
    // Every recorded block reference in model-space order: f(id, block).
    template <typename F>
    void ForEachReference(F&& f) const
    {
        for (const Entry& e : m_entries)
            if (e.What == Kind::Reference) f(e.Id, e.Block);
    }
    // How many lines and polylines are recorded.
    std::size_t CurveCount() const { return m_curves; }
    // The recorded attribute positions from the `first` on, in the order
    // read: f(id, position).
    template <typename F>
    void ForEachAttribute(std::size_t first, F&& f) const
    {
        for (std::size_t i = first; i < m_attributes.size(); ++i) f(m_attributes[i].Id, m_attributes[i].Position);
    }
    std::size_t AttributeCount() const { return m_attributes.size(); }

    // Off, every build reads model space: tests draw both ways and compare.
    static void SetReuse(bool on);
    static bool Reuse();
    // How many builds have read model space so far: whole, and only the
    // entities appended since the build before.
    static long ModelSpaceReads();
    static long AppendedReads();

private:
    enum class Kind : std::uint8_t { Line, Polyline, PolylineWithoutEnds, Reference, Block };
    struct Entry {
        AcDbObjectId Id;
        Kind What = Kind::Line;
        AcGePoint3d A, B;         // a line's ends; a polyline's first and last vertex
        AcDbObjectId Block;       // a reference's block
        AcDbObjectId Layer;       // a line's or polyline's layer
        std::uint32_t First = 0;  // a reference's first attribute; a block's name; a polyline's pipe ends
        std::uint32_t Count = 0;  // a reference's attributes
        bool Pipe = false;        // a polyline that reads as a pipe: its pipe ends at First
    };
    struct Attribute {
        AcDbObjectId Id;
        AcGePoint3d Position;
    };
    // A polyline's start and end point as a curve: on a closed one the end
    // is the start again, and either may differ from the vertex in the last
    // digits.
    struct PipeEnds {
        AcGePoint3d Start, End;
    };
    // What a build reads of a line or polyline, as a recorded entry would
    // hold it (a polyline's pipe ends in `ends`, valid when Pipe is set).
    static Entry Read(const AcDbLine* line);
    static Entry Read(const AcDbPolyline* polyline, PipeEnds& ends);
    bool Unchanged(const Entry& e) const;
    bool AttributesUnchanged(const Entry& e, const class AcDbBlockReference* ref) const;
    bool MayEnterIndex(AcDbObjectId id) const;

    AcDbDatabase* m_db = nullptr;
    AcDbObjectId m_modelSpace;
    double m_grid = 0.0;
    bool m_valid = false;
    // How many entities model space held when the build ended, and the last
    // of them: while it stands there, no entity before it was taken out.
    std::size_t m_spaceLength = 0;
    AcDbObjectId m_spaceLast;
    std::unique_ptr<ArxWriteLog> m_log;
    std::vector<Entry> m_entries;
    std::vector<Attribute> m_attributes;
    std::vector<CString> m_names;
    std::vector<PipeEnds> m_pipeEnds;
    std::size_t m_curves = 0; // lines and polylines
    std::size_t m_polylineEnds = 0; // polylines with ends
};
