#pragma once
// Isometric drawings (drawing type 3 at 30 degrees, 4 at 45): the oblique
// transformation, the conversion of drawn entities by class, isometric
// copies of block definitions and their names, and the prepared isometric
// symbol files.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/arx/base/AcGeScale3d.h"
#include "platform/arx/base/AcGeVector3d.h"
#include "platform/mfc/CString.h"

#include <vector>

class AcDbBlockTableRecord;
class AcDbEntity;

// Distances along X go along the angle alpha, along Y along beta; heights
// become vertical offsets in the drawing plane.
struct tIsoTransform {
    int Computed = 0;
    double Alpha = 0.0;
    double Beta = 0.0;
    double Skew = 0.0;
    AcGePoint3d Base;
    AcGePoint3d Target;
    AcGeVector3d XImage;
    AcGeVector3d YImage;
    AcGeVector3d Displacement;

    // Angles in radians.
    tIsoTransform(double alpha, double beta, const AcGePoint3d& base = AcGePoint3d::kOrigin,
                  const AcGePoint3d& target = AcGePoint3d::kOrigin);
    void Compute();
    AcGePoint3d Apply(const AcGePoint3d& p) const;
};

// "<source>_ISO<alpha>" with the reference's rotation, normal and mirroring
// as suffix.
CString IsoBlockName(const CString& source, double alpha, double rotation, const AcGeVector3d& normal,
                     const AcGeScale3d& scale);

// Converts one entity (open for write). False for a class that cannot be
// converted (its geometry stays). A replacement takes the entity's place:
// appended to `owner` (open for write) when the entity is in a drawing
// (the entity is erased then), else handed back in `replacement` (the
// entity stays for the caller to delete).
bool ConvertEntityToIso(AcDbEntity* entity, const tIsoTransform& t, AcDbBlockTableRecord* owner,
                        AcDbEntity*& replacement);
// Converts the entities (not in a drawing) in place in the list; prints
// the message for each that cannot be converted.
void ConvertEntitiesToIso(std::vector<AcDbEntity*>& entities, const tIsoTransform& t);

// The block named, converted in place when the drawing is isometric.
void ConvertSymbolToIso(const CString& blockName);
// The prepared isometric variant of a symbol for drawing types 3 and 4,
// taken when the path is empty or the variant's file exists.
void GetIsoSymbolName(CString& blockName, CString& filePath);
// Replaces the reference by one of a 45 degree copy of its block; 1 with
// the new reference's id in `ref`, 0 (unchanged) when it cannot be done.
int ConvertBlockRefToIso45(AcDbObjectId& ref);
bool IsIso45Block(const AcDbObjectId& ref);
