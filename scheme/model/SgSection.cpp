/*
 * Clears, queries and combines pipe sections. Add handles length and sewer values itself and
 * leaves bends, material and dimensions to Merge. CopyMaterial overwrites where Merge only fills
 * in or enlarges.
 */
#include "scheme/model/SgSection.h"

#include "scheme/model/SgMedium.h"

#include <algorithm>

namespace SG {

void tSection::Reset()
{
    Length = 0.0;
    AddBend90Count = 0;
    MatInd = -1;
    Dim[0] = Dim[1] = Dim[2] = 0;
    UseDefaultMat = 1;
    RunTime = tSectionRunTime();
}

bool tSection::IsDefined(unsigned int medium) const
{
    if (Length > 0.0 || AddBend90Count >= 1 || Sewerage[0] >= 1) return true;
    return HasMaterialOrDim(medium);
}

bool tSection::HasMaterialOrDim(unsigned int medium) const
{
    // A material index counts only while the default material is switched off.
    if (UseDefaultMat == 0 && MatInd >= 0) return true;
    const int index = MediumToDimIndex(medium);
    // Media without a dimension slot, such as 4096, accept a value in any of the three.
    if (index < 0) return Dim[0] >= 1 || Dim[1] >= 1 || Dim[2] >= 1;
    return Dim[index] > 0;
}

void tSection::Merge(const tSection& other, bool addBends)
{
    if (addBends) AddBend90Count += other.AddBend90Count;
    // A material already set here wins over the other section's.
    if (UseDefaultMat != 0 && other.UseDefaultMat == 0) {
        MatInd = other.MatInd;
        UseDefaultMat = 0;
    }
    // Each run keeps the larger value: {20, 0, 15} and {16, 25, 0} give {20, 25, 15}.
    for (int i = 0; i < 3; ++i) Dim[i] = std::max(Dim[i], other.Dim[i]);
}

void tSection::Add(const tSection& other)
{
    Length += other.Length;
    if (other.Sewerage[0] > 0) std::copy(std::begin(other.Sewerage), std::end(other.Sewerage), Sewerage);
    Merge(other, true);
}

void tSection::CopyMaterial(const tSection& other)
{
    UseDefaultMat = other.UseDefaultMat;
    MatInd = other.MatInd;
    std::copy(std::begin(other.Dim), std::end(other.Dim), Dim);
}

} // namespace SG

