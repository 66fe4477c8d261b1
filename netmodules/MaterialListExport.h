#pragma once
// The walk of a net's material export into the project's material list: a
// section per work package, trade and title, a position per position.

class CASCIIExport;

namespace NetModules {

// Adds every position of `materials` to the project's material list, in
// the export's order. A position whose second text names a material
// catalogue makes that catalogue the one in use before it is added, until
// the material manager refuses one: after that the catalogue in use is
// left alone for the rest of the walk.
void AddToMaterialList(const CASCIIExport& materials);

} // namespace NetModules
