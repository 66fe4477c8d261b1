#pragma once
// The one object through which the scheme drawing does its pipe work: it
// classifies connection points by pipe type (from attribute tags and medium
// codes), keeps the state of one attachment run (caches, used points, the
// junction blocks set at points) and the point indexes of model space.
// Only the user-interface thread comes here; there is no lock.

#include "scheme/cadtools/ConnTypes.h"
#include "scheme/cadtools/ObjectIdMap.h"
#include "scheme/cadtools/PointIndex.h"
#include "scheme/cadtools/PointIndexRecord.h"

#include "scheme/model/SgSection.h"

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcChar.h"
#include "platform/arx/base/AcGePoint3dArray.h"
#include "platform/basekit/CArrayEx.h"
#include "platform/mfc/CString.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

class AcDbAttribute;
class AcDbBlockReference;
class AcDbDatabase;
class AcDbEntity;

class CPipeConnector {
public:
    static CPipeConnector* GetInstance();

    // Starts an attachment run: the caches, junctions and used points are
    // emptied; the drawing unit and the fitting size are read from the
    // current drawing.
    void AttachSymbolsToPipes();
    // Rebuilds the point indexes of pipe ends, attribute positions and
    // block names from model space of the current drawing; when nothing
    // they were read from has changed since the last build, they stay, and
    // when only entities were appended to model space, those are added.
    void BuildPointIndex();

    static ConnTypes::EPipeType GetPipeTypeOfAttributeTag(const ACHAR* tag);
    static ConnTypes::EPipeType GetPipeTypeOfMediumCode(const ACHAR* code);
    // Empty for a type of several media or of none.
    static void GetMediumCode(CString& out, ConnTypes::EPipeType type);
    static BOOL MatchPipeType(UINT wanted, UINT type, BOOL acceptUniversal, BOOL ringAsColdWater);

    // Connection points (attributes in order, or the connections of a
    // connected object by index) whose type matches the mask; -1 when the
    // object is neither kind.
    int GetConnectionPoints(const AcDbObjectId& object, UINT mask, BOOL acceptUniversal,
                            CArrayEx<ConnTypes::tAttrData>& out);
    static ConnTypes::EPipeType GetPipeTypeOfAttribute(const AcDbAttribute* attribute);
    // The type of a connected object's connection, from the calculation
    // type and usage of its component data.
    static ConnTypes::EPipeType GetPipeTypeOfConnection(const TvkAnschluss* connection);
    static ConnTypes::EPipeType GetPipeTypeOfConnection(const CString& calculationType, const CString& usage);
    int GetPipeTypeMask(const AcDbObjectId& object);
    BOOL IsUniversalSymbol(const AcDbObjectId& object);
    int CollectFreeConnectionPoints(const AcDbObjectId& object, UINT mask, BOOL acceptUniversal,
                                    CArrayEx<ConnTypes::tAttrData>& out);
    void MarkConnected(ConnTypes::tAttrData& point, BOOL connected);
    void MarkUsedConnectionPoint(const AcDbObjectId& symbol, const AcDbObjectId& curve);
    static int GetNearestConnectionPoint(const CArrayEx<ConnTypes::tAttrData>& list, const AcGePoint3d& p);
    static BOOL FindNearestPair(const CArrayEx<ConnTypes::tAttrData>& listA,
                                const CArrayEx<ConnTypes::tAttrData>& listB, int& indexA, int& indexB);
    static BOOL FindNearestPointOnCurve(const CArrayEx<ConnTypes::tAttrData>& list, const AcDbObjectId& curve,
                                        int& index, AcGePoint3d& closest);
    BOOL FindConnectionPointByTag(const AcDbObjectId& symbol, const ACHAR* tag, ConnTypes::tAttrData& out);
    BOOL FindConnectionAtPoint(const AcGePoint3d& p, AcDbObjectId& owner, AcDbObjectId& attribute) const;
    BOOL FindPipeAtPoint(const AcGePoint3d& p, AcDbObjectId& pipe) const;

    // Attaching symbols to pipes (PipeAttachment.cpp). The junction block
    // (socket) at the point, inserted when the run has none there.
    void EnsureJunction(AcDbObjectId& out, const ConnTypes::tAttrData& point, double angle, const AcDbObjectId* layer);
    // The connecting element from the symbol's point (or its socket's point
    // nearest the pipe) to the pipe, with a tee where it meets the pipe;
    // null when the symbol cannot be attached. `reference` is the caller's
    // and changes nothing.
    void ConnectSymbol(AcDbObjectId& out, const ConnTypes::tAttrData& point, const AcDbObjectId& pipe,
                       const AcGePoint3d* reference, const AcDbObjectId* layer);
    void InsertTee(AcDbObjectId& out, ConnTypes::tAttrData& point, const AcDbObjectId& pipe,
                   const AcGePoint3d* reference, const AcDbObjectId* layer);
    // Fits the inline symbol into the pipe between its two points nearest
    // the pipe's ends; `newPipe` gets the second piece when the pipe was cut.
    BOOL ConnectPipeToSymbol(const AcDbObjectId& symbol, const AcDbObjectId& pipe, AcDbObjectId* newPipe);

    // Connecting polylines (ConnectingPolylines.cpp). The polyline between
    // two points (or their sockets' nearest points): the three-leg form
    // with xLevel and level2 both 0, else the five-leg form.
    void DrawConnection(AcDbObjectId& out, const ConnTypes::tAttrData& a, const ConnTypes::tAttrData& b, double level,
                        const AcDbObjectId* layer, double xLevel, double level2);
    // Joins two objects (symbols, junctions, single attributes) at their
    // nearest free points of the mask; a manifold without a free outlet
    // grows to its next variant.
    void ConnectAlongPipes(AcDbObjectId& out, const AcDbObjectId& objectA, const AcDbObjectId& objectB, UINT mask,
                           double level, const AcDbObjectId* layer);
    void ConnectManifold(AcDbObjectId& out, AcDbObjectId& manifold, const AcDbObjectId& other, BOOL manifoldFirst,
                         UINT mask, double level, const AcDbObjectId* layer);
    // Joins the sockets of a two-point symbol ("S_63").
    void BridgeTwoPointSymbol(AcDbObjectId& out, const AcDbObjectId& symbol, UINT mask, double level,
                              const AcDbObjectId* layer);
    // The manifold's variant with one more outlet, its used outlets kept
    // used by position; the id becomes the new block's.
    BOOL ExtendManifold(AcDbObjectId& manifold);

    // The pipes the last BuildPointIndex read, as a pipe segment (tLineSeg)
    // reads them, in model-space order: f(id, start, end) for every line and
    // every polyline of two vertices or more. While the indexes are current
    // these are the pipes of model space.
    template <typename F>
    void ForEachPipe(F&& f) const
    {
        m_indexRecord.ForEachPipe(f);
    }
    std::size_t PipeCountBound() const { return m_indexRecord.CurveCount(); }

    // Section tracing (SectionTracing.cpp), on the indexes of the last
    // BuildPointIndex. Fills the section's curves from its first curve
    // through plain pipes and pass-through symbols; FALSE when the first
    // curve cannot be read.
    BOOL TraceSection(SG::tSection& section);
    // Follows the pipe ending at p and what lies beyond it, adding curves
    // at the end (append) or the front of the section's list. A curve that
    // is in the list already ends the trace (a closed ring).
    BOOL TracePipe(const AcGePoint3d& p, SG::tSection& section, BOOL append);
    // The point where a trace entering the symbol at the attribute leaves
    // it. Not re-entrant: it works in one module-wide list.
    BOOL FindContinuation(const AcDbObjectId& symbol, const AcDbObjectId& entryAttribute,
                          const SG::tSection& section, ConnTypes::tAttrData& exit);
    // Whether a section ends at the symbol (tees, manifolds, generators,
    // pumps, mixers, regulators ...); answers are kept per block name.
    BOOL IsSectionBoundary(const AcDbObjectId& symbol);
    // Appends the pipe ends on the layers that lead nowhere: no symbol's
    // point and no other pipe's end lies there. Works on what the last
    // BuildPointIndex read (the pipes, their ends and layers), as the
    // tracing does.
    void FindOpenLineEnds(const AcDbObjectIdArray& layers, AcGePoint3dArray& points);

    // The run state and the tables, public as the drawing reads them.
    std::map<CString, ConnTypes::EPipeType> TagTable;
    std::map<CString, ConnTypes::EPipeType> MediumTable;
    std::unordered_map<AcDbObjectId, int> TypeMaskCache;
    std::unordered_map<AcDbObjectId, ConnTypes::EPipeType> AttributeTypeCache;
    std::unordered_map<AcDbObjectId, AcDbObjectId> Junctions;
    // Connection points taken (1) or taken and released again (0) within
    // the run; a point erased from it is free.
    ObjectIdMap<int> UsedPoints;
    double FittingSize = 20.0;
    double DrawingUnit = 1.0;
    PointIndex PipeEnds{43};
    PointIndex ConnectionPositions{43};
    // The block name of a reference the last build read; null for another
    // object.
    const CString* BlockNameOf(const AcDbObjectId& reference) const
    {
        const std::uint32_t* name = blockNameOfReference().Find(reference);
        return name ? &m_blockNames[*name] : nullptr;
    }
    // Calls f(reference, block name) for every reference the last build read.
    template <typename F>
    void ForEachBlockName(F&& f) const
    {
        blockNameOfReference().ForEach(
            [&](const AcDbObjectId& reference, std::uint32_t name) { f(reference, m_blockNames[name]); });
    }
    // What the drawing sets for its runs: the installation type of the
    // symbols and the radius of node circles (none yet).
    CString InstallationType;
    double NodeRadius = 0.0;

    CPipeConnector(const CPipeConnector&) = delete;
    CPipeConnector& operator=(const CPipeConnector&) = delete;

private:
    CPipeConnector();
    double TeeScale() const;
    // Records a reference's attribute positions and enters its block's
    // name (looked up once per block).
    void indexReference(const AcDbBlockReference* ref);
    // Records a line's or polyline's ends, or indexes a reference.
    void indexEntity(const AcDbEntity* entity);
    // Forgets the block names of the last build.
    void clearBlockNames();
    // Adds the entities of model space from position `first` on to the
    // indexes of the last build; false when model space does not open.
    bool indexAppended(AcDbDatabase* db, std::size_t first);
    // Enters the recorded pipe ends into PipeEnds, which holds the ends of
    // the lines before curve `firstCurve`: the other lines', then every
    // polyline's.
    void fillPipeEnds(std::size_t firstCurve);
    // Enters the recorded attribute positions from the `first` on into
    // ConnectionPositions.
    void fillConnectionPositions(std::size_t first);
    bool ReadConnectionAttribute(const AcDbObjectId& attributeId, ConnTypes::tAttrData& out) const;
    // What the last BuildPointIndex read.
    PointIndexRecord m_indexRecord;
    // The names of the blocks the last build met, once each; a reference's
    // and a block's position among them. Flat tables: a build enters every
    // reference of model space.
    std::vector<CString> m_blockNames;
    ObjectIdMap<std::uint32_t> m_blockNameOfBlock;
    // The references' names are asked for by the section tracing only, far
    // from every build: entered from the record when first asked for after
    // a build, forgotten by every build that reads model space whole.
    const ObjectIdMap<std::uint32_t>& blockNameOfReference() const;
    mutable ObjectIdMap<std::uint32_t> m_blockNameOfReference;
    mutable bool m_blockNameOfReferenceKnown = false;
    // PipeEnds as it stood after the lines' ends, before the polylines';
    // unused while PipeEnds holds lines only (then it is PipeEnds itself).
    PointIndex m_pipeEndsOfLines{43};
    bool m_pipeEndsAreLinesOnly = true;
    // TagTable's two-letter keys, made once: asked for every connection
    // attribute read. A key of two units from '@' to '_' (the capitals and
    // '_', which all keys use) is found by its units' place; any other key
    // is kept as a number (first unit high) and searched.
    static constexpr std::size_t TagLetterIndex(char16_t first, char16_t second)
    {
        return (static_cast<std::size_t>(first - u'@') << 5) | static_cast<std::size_t>(second - u'@');
    }
    static constexpr bool IsTagLetter(char16_t c) { return c >= u'@' && c <= u'_'; }
    std::array<ConnTypes::EPipeType, 1024> m_tagLetterTypes{};
    std::vector<std::pair<std::uint32_t, ConnTypes::EPipeType>> m_tagLetters;
    int CollectFree(const AcDbObjectId& object, UINT mask, BOOL acceptUniversal,
                    CArrayEx<ConnTypes::tAttrData>& out);
};

// The first point of the list whose attribute tag equals the tag without
// regard to case; -1 when none does.
int FindConnectionPointIndexByTag(const CArrayEx<ConnTypes::tAttrData>& list, const ACHAR* tag);
// The first model-space line other than `exclude` that starts or ends at p.
void FindLineAtPoint(AcDbObjectId& out, const AcGePoint3d& p, const AcDbObjectId& exclude);
