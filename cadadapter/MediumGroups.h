#pragma once
// The medium groups of the nets whose CAD-side modules are bound, in the
// pipe-network library's registry.

// Binds the six per-net modules and registers the groups of each bound one
// (heating with cooling, drinking water, waste water, air duct, gas,
// sprinkler). A key that is registered already keeps its group.
void RegisterMediumGroups();
// Removes every group key; the air-duct group only when its module was bound.
void RemoveMediumGroups();
