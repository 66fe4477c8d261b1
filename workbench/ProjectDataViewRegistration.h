#pragma once
// The workbench's own element view: the project data form for the
// project-data root, under the master-data module. Registered by the
// program before the modules are told they are initialised, so that the
// workbench shows it when that root is selected and no module is current.

class CProjekt;
class proEleViewParam;

// The registration; a repeated call replaces it (one registration per project).
proEleViewParam* RegisterProjectDataView(CProjekt& prj);
