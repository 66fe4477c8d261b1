#pragma once
// tvkDbContourArea: a closed contour drawn on the plan (a room when its
// type number is 1), with the room stamp (a block reference) that labels
// it. A base object, not a connected one: nothing connects to it. Its
// extents are those of its contour. Nothing here draws it; files keep it
// under the DXF name "tvkDbContourArea".

#include "platform/cadkit/tvkFlaecheMitPunkten.h"
#include "platform/model3d/tvkDbBaseObject.h"

class tvkDbContourArea : public tvkDbBaseObject {
public:
    ACRX_DECLARE_MEMBERS(tvkDbContourArea);
    tvkDbContourArea() = default;

    int getTypeNumber() const { return m_type; }
    Acad::ErrorStatus setTypeNumber(int type);
    const tvkFlaecheMitPunkten& getFlaeche() const { return m_area; }
    Acad::ErrorStatus setKontur(const AcGePoint3dArray& contour);
    AcDbObjectId getRaumstempelId() const { return m_stamp; }
    Acad::ErrorStatus setRaumstempelId(AcDbObjectId stamp);

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

    // File form: after the marker "tvkDbContourArea" 90 the type number,
    // 340 the room stamp, 91 the number of contour points, then each point
    // as 10/20/30. A count that does not match the points read refuses the
    // file.
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    bool dxfInItem(AcDbDxfFiler* filer, const AcDbDxfItem& item, std::string_view subclass) override;
    bool isOwnSubclassMarker(std::string_view marker) const override;
    void dxfInDone(AcDbDxfFiler* filer) override;

private:
    int m_type = 0;
    tvkFlaecheMitPunkten m_area;
    AcDbObjectId m_stamp;
    // While reading.
    AcGePoint3dArray m_readPoints;
    long long m_readCount = -1;
};

// Registers the 3D model's classes that files keep by name; harmless when
// they are registered already. The library calls it when it loads.
void tvkRegisterNetObjectClasses();
