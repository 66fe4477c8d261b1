#pragma once
// The piping tools' start and stop with the scheme module: the building
// import reads the global radiator armatures through them.

void RegisterSchemeCadtools();
void UnregisterSchemeCadtools();
