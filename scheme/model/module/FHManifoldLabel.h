#pragma once
// Drawn floor-heating manifolds: telling a manifold block, asking the heating
// net object for its record, and writing the record into the attributes of
// the manifold's label block.

#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"
#include "scheme/model/SgFHManifoldData.h"

#include <utility>
#include <vector>

class AcDbBlockReference;

// Whether the reference's block name contains "FBHV" (letter case ignored).
bool IsFHManifoldBlock(const AcDbBlockReference* ref);
bool IsFHManifoldBlock(AcDbObjectId ref);

// For a manifold block only: the heating net object is told (activation 1)
// and, when there is one, fills the record; its answer, else 0.
int GetFHManifoldData(AcDbObjectId manifoldRef, SG::tFHManifoldData& data);

// The label texts of a record by attribute tag, in the order they are set.
std::vector<std::pair<CString, CString>> ManifoldLabelTexts(const SG::tFHManifoldData& data);

// Sets every tag of ManifoldLabelTexts that the label block has; the label
// stays as it is when the manifold gives no data. 1 when filled, else 0.
int FillFHManifoldLabel(AcDbObjectId manifoldRef, AcDbObjectId labelRef);
