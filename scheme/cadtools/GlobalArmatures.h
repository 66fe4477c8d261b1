#pragma once
// The global radiator armatures of a building: read from its node, then
// handed to the heating net object.

class CNode;

// Reads the "HKAUSLEGUNG" child of the building: a "GlobalArmatures" child
// becomes the set (true when it has children), else the leaves "hkVentil"
// and "hkRlv" give the valve and return-fitting names (true when one is
// set). What an earlier call read is dropped first.
bool ReadGlobalArmatures(const CNode* building);
// Hands the set, else the two names, to the heating net object after its
// armature defaults were reset; nothing when nothing was read or there is
// no heating net object.
void ApplyGlobalArmatures();
