#pragma once
// The workbench's own element view: the project data form for the
// project-data root, under the master-data module. Registered by the
// program before the modules are told they are initialised, so that the
// workbench shows it when that root is selected and no module is current.
//
// The master-data module itself: always on, never listed in the overview,
// no module behind it; its views are the project data form and the forms of
// the building elements.

class CKivModuleItem;
class CProjekt;
class CWorkBenchBar;
class proEleViewParam;

// The registration; a repeated call replaces it (one registration per project).
proEleViewParam* RegisterProjectDataView(CProjekt& prj);

// The master-data module's item, made once for the program run; its root
// is the project's master-data root.
CKivModuleItem& MasterDataModuleItem(CProjekt& prj);
// Hands the master-data module to the bar (which switches it on).
void AddMasterDataModule(CWorkBenchBar& bar, CProjekt& prj);
