#pragma once
// A hatch: boundary loops in the plane of its normal at an elevation, and
// a fill (solid, or a pattern by name). Polyline loops are held as
// vertices with bulges and can be read and replaced by index; loops made of
// edges (lines, arcs, ellipses, splines), the pattern lines, seed points
// and gradient are kept as read.

#include "platform/arx/AcDbEntity.h"
#include "platform/arx/base/AcGeDoubleArray.h"
#include "platform/arx/base/AcGePoint2dArray.h"

#include <string>
#include <utility>
#include <vector>

class AcDbHatch : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbHatch);
    enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
    enum HatchLoopType {
        kDefault = 0, kExternal = 1, kPolyline = 2, kDerived = 4, kTextbox = 8, kOutermost = 0x10
    };
    AcDbHatch();
    ~AcDbHatch() override;

    AcGeVector3d normal() const { return m_normal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    double elevation() const { return m_elevation; }
    Acad::ErrorStatus setElevation(double elevation);
    bool isSolidFill() const { return m_solid; }
    const ACHAR* patternName() const { return m_pattern.c_str(); }
    HatchPatternType patternType() const { return m_patternType; }
    // "SOLID" makes a solid fill.
    Acad::ErrorStatus setPattern(HatchPatternType patType, const ACHAR* patName);
    bool associative() const { return m_associative; }
    Acad::ErrorStatus setAssociative(bool isAssociative);

    int numLoops() const { return static_cast<int>(m_loops.size()); }
    Adesk::Int32 loopTypeAt(int loopIndex) const;
    // Polyline loops only (eNotApplicable for loops of edges).
    Acad::ErrorStatus getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                                AcGeDoubleArray& bulges) const;
    Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                 const AcGeDoubleArray& bulges);
    Acad::ErrorStatus insertLoopAt(int loopIndex, Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                   const AcGeDoubleArray& bulges);
    Acad::ErrorStatus removeLoopAt(int loopIndex);

    // Moves the loops with the plane; refused (eDegenerateGeometry) for
    // transforms that scale unevenly within it, and for loops of edges
    // unless the transform only moves.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool isOwnSubclassMarker(std::string_view marker) const override;

private:
    struct Loop {
        Adesk::Int32 type = kDefault;
        std::vector<AcGePoint2d> vertices; // polyline loops
        std::vector<double> bulges;
        bool closed = true;
        std::vector<std::pair<int, std::string>> edges; // edge loops, as read
        std::vector<AcDbObjectId> sources;
    };
    Acad::ErrorStatus readLoops(AcDbDxfFiler* filer, Adesk::Int64 count);
    std::vector<Loop> m_loops;
    std::vector<std::pair<int, std::string>> m_tail; // style, pattern lines, seeds, gradient
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    std::u16string m_pattern = u"SOLID";
    double m_elevation = 0.0;
    HatchPatternType m_patternType = kPreDefined;
    bool m_solid = true;
    bool m_associative = false;
};
