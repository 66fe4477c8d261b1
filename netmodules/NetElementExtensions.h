#pragma once

class CProjekt;

namespace NetModules {

// Every building, storey and net riser of the project gets the module's
// extension (existing ones at once, new ones when they are made).
void DefineElementExtensions(CProjekt& project);

} // namespace NetModules
