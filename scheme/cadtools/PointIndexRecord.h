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

class AcDbBlockReference;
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
    // The reference's block and its attributes' positions, those not
    // erased, in the order of its list.
    void AddReference(const AcDbBlockReference* reference);
    void AddBlockName(AcDbObjectId block, const CString& name);
    // The build is complete: the record may answer from now on. Model space
    // is still open: the record notes how far the build read it.
    void End(const AcDbBlockTableRecord* space);
    // Nothing is recorded: the next build reads model space.
    void Forget();
    // Whether model space holds what the recorded build read: the record
    // is complete, nothing was written since and nothing is open for
    // write. Its entities then answer as the record does.
    bool Current() const;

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
    // two ends in model-space order (those of the curves from `firstCurve`
    // on, CurveCount counting), then every polyline's with ends
    // (ForEachPolylineEnds).
    template <typename F>
    void ForEachLineEnds(std::size_t firstCurve, F&& f) const
    {
        forEachCurve(
            firstCurve, [&](std::size_t i) { f(m_curves[i].Id, m_curves[i].A, m_curves[i].B); },
            [](std::size_t, const Polyline&) {});
    }
    template <typename F>
    void ForEachPolylineEnds(F&& f) const
    {
        for (const Polyline& p : m_polylines)
            if (p.What == Kind::Polyline) f(m_curves[p.Curve].Id, m_curves[p.Curve].A, m_curves[p.Curve].B);
    }
    // How many polylines with ends are recorded (those ForEachPolylineEnds
    // visits).
    std::size_t PolylineEndsCount() const { return m_polylineEnds; }
    // Every recorded line and polyline in model-space order: f(id, layer,
    // isLine, isPipe, start, end). A pipe is what a pipe segment (tLineSeg)
    // reads: a line, or a polyline of two vertices or more, with its ends as
    // a curve's start and end point; start and end are those ends (the
    // origin where isPipe is false).
    template <typename F>
    void ForEachCurve(F&& f) const
    {
        static const AcGePoint3d none;
        forEachCurve(
            0, [&](std::size_t i) { f(m_curves[i].Id, m_layers[i], true, true, m_curves[i].A, m_curves[i].B); },
            [&](std::size_t i, const Polyline& p) {
                f(m_curves[i].Id, m_layers[i], false, p.Pipe, p.Pipe ? m_pipeEnds[p.PipeEnds].Start : none,
                  p.Pipe ? m_pipeEnds[p.PipeEnds].End : none);
            });
    }
    // The pipes among them, f(id, start, end): their layers are not read.
    template <typename F>
    void ForEachPipe(F&& f) const
    {
        forEachCurve(
            0, [&](std::size_t i) { f(m_curves[i].Id, m_curves[i].A, m_curves[i].B); },
            [&](std::size_t i, const Polyline& p) {
                if (p.Pipe) f(m_curves[i].Id, m_pipeEnds[p.PipeEnds].Start, m_pipeEnds[p.PipeEnds].End);
            });
    }
    // Every recorded block reference in model-space order: f(id, block).
    template <typename F>
    void ForEachReference(F&& f) const
    {
        for (const Entry& e : m_entries)
            if (e.What == Kind::Reference) f(e.Id, m_references[e.Index].Block);
    }
    // How many lines and polylines are recorded: the first appended one's
    // position among them.
    std::size_t CurveCount() const { return m_curves.size(); }
    // The recorded attribute positions from the `first` on, in the order
    // read: f(id, position).
    template <typename F>
    void ForEachAttribute(std::size_t first, F&& f) const
    {
        for (std::size_t i = first; i < m_attributeIds.size(); ++i) f(m_attributeIds[i], m_attributePositions[i]);
    }
    std::size_t AttributeCount() const { return m_attributeIds.size(); }

    // Off, every build reads model space: tests draw both ways and compare.
    static void SetReuse(bool on);
    static bool Reuse();
    // How many builds have read model space so far: whole, and only the
    // entities appended since the build before.
    static long ModelSpaceReads();
    static long AppendedReads();

private:
    enum class Kind : std::uint8_t { Line, Polyline, PolylineWithoutEnds, Reference, Block };
    // Every entity read and every block named, in the order read: what
    // Compare walks on each change, so no more than the id and where the
    // rest is kept (a line's curve, a polyline's, a reference's or a block's
    // name by its position).
    struct Entry {
        AcDbObjectId Id;
        std::uint32_t Index = 0;
        Kind What = Kind::Line;
    };
    // A line's ends; a polyline's first and last vertex (the origin where it
    // has none). The layers apart (m_layers, by the same position): only the
    // open ends' search asks for them.
    struct Curve {
        AcDbObjectId Id;
        AcGePoint3d A, B;
    };
    // What a polyline adds to its curve.
    struct Polyline {
        std::uint32_t Curve = 0;
        std::uint32_t PipeEnds = 0; // its pipe ends, where Pipe
        Kind What = Kind::Polyline; // or PolylineWithoutEnds
        bool Pipe = false;          // it reads as a pipe
    };
    struct Reference {
        AcDbObjectId Block;
        std::uint32_t First = 0; // its first attribute
        std::uint32_t Count = 0; // and how many
    };
    // A polyline's start and end point as a curve: on a closed one the end
    // is the start again, and either may differ from the vertex in the last
    // digits.
    struct PipeEnds {
        AcGePoint3d Start, End;
    };
    // What a build reads of a line or polyline (a polyline's pipe ends valid
    // where Pipe is set).
    struct Reading {
        Kind What = Kind::Line;
        Curve Ends;
        AcDbObjectId Layer;
        bool Pipe = false;
        PipeEnds AsPipe;
    };
    static Curve EndsOf(const AcDbLine* line);
    static Reading Read(const AcDbLine* line);
    static Reading Read(const AcDbPolyline* polyline);
    bool Unchanged(const Entry& e) const;
    bool AttributesUnchanged(const Reference& r, const AcDbBlockReference* ref) const;
    bool MayEnterIndex(AcDbObjectId id) const;
    // Calls line(i) for each line and polyline(i, its record) for each
    // polyline among the curves from `first` on, in their order.
    template <typename Line, typename Poly>
    void forEachCurve(std::size_t first, Line&& line, Poly&& polyline) const
    {
        std::size_t p = 0;
        while (p < m_polylines.size() && m_polylines[p].Curve < first) ++p;
        for (std::size_t i = first; i < m_curves.size(); ++i) {
            if (p < m_polylines.size() && m_polylines[p].Curve == i) polyline(i, m_polylines[p++]);
            else line(i);
        }
    }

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
    std::vector<Curve> m_curves; // lines and polylines
    std::vector<AcDbObjectId> m_layers; // each curve's
    std::vector<Polyline> m_polylines; // in the curves' order
    std::vector<Reference> m_references;
    std::vector<AcDbObjectId> m_attributeIds;
    std::vector<AcGePoint3d> m_attributePositions; // each attribute's
    std::vector<CString> m_names;
    std::vector<PipeEnds> m_pipeEnds;
    std::size_t m_polylineEnds = 0; // polylines with ends
};
