#pragma once
// A pipe section: length, extra bends, material and dimensions per run, and
// the waste-water values.

#include "scheme/model/SgRunTime.h"

namespace SG {

struct tSectionRunTime {
    int TraceMode = 0;
    tObjectId FirstCurve = 0;   // the entity the section was recorded at
    tObjectIdList Curves;
    unsigned int Medium = 0;    // the medium bit the section was recorded with
};

struct tSection {
    double Length = 0.0;       // metres
    int AddBend90Count = 0;    // extra 90-degree bends
    int MatInd = -1;           // material index, -1 none
    int Dim[3] = {0, 0, 0};    // dimension per run (MediumToDimIndex)
    int UseDefaultMat = 1;     // 1: the scheme's default material
    tSectionRunTime RunTime;   // the drawn curves of the section
    int Sewerage[4] = {-1, 0, 0, 0}; // the first value above 0 marks them as set

    // Everything but the waste-water values back to the defaults.
    void Reset();
    // Something is set for the medium: length, bends, sewer values, own material or dimension.
    bool IsDefined(unsigned int medium) const;
    bool HasMaterialOrDim(unsigned int medium) const;
    void Merge(const tSection& other, bool addBends);
    void Add(const tSection& other);
    void CopyMaterial(const tSection& other);
};

} // namespace SG
