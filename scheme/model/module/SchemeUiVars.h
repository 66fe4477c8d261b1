#pragma once
// The configuration variables of the scheme module: every declaration with
// its type, default and save type, in declaration order, in four groups:
// application (save type 1), drawing (0, some 5), the drawing type of each
// drawing (0) and the tool group (3); and the module-wide store g_pVarStore
// through which every part of the module reads and writes them.
//
// Declaring never overwrites a value a variable has already.

#include "platform/cadkit/TORVEKVARS.h"
#include "platform/mfc/CString.h"

#include <vector>

// The module's variable store; created by the application object and never
// freed (modules may still read it while they unload).
extern TORVEKVARS* g_pVarStore;

struct tSchemeUiVar {
    enum EKind { eInt, eReal, eText, eTranslatedText };
    const char* Name;
    EKind Kind;
    int Int;
    double Real;
    const char* Text; // text default, or the translation key
    int SaveType;
};

namespace SchemeUiVars {

// The declaration tables of the groups, in declaration order.
const std::vector<tSchemeUiVar>& AppVars();
// The drawing group up to LTGSYMBOL_ENDE, and from HK_TYPMOD to the end.
const std::vector<tSchemeUiVar>& DwgVarsFirst();
const std::vector<tSchemeUiVar>& DwgVarsSecond();
const std::vector<tSchemeUiVar>& ToolVars();

// The declarations of the groups in the store (null owner: the current
// drawing). ANBINDEN_PRESELECT_MEDIUM is 0 when `hmVersion0` is set, else 1.
void DeclareAppVars(TORVEKVARS& store, bool hmVersion0);
void DeclareToolVars(TORVEKVARS& store);
// The drawing group, with the radiator catalogue names read between its two
// parts and the edition's default catalogue id for EINBAUART_CATALOGID.
void DeclareDwgVars(TORVEKVARS& store);
// MODB_ZEICHNUNGSTYP with 1; a drawing that has a type keeps it.
void DeclareDrawingType(TORVEKVARS& store);

// The extended-data application names every drawing of the module carries,
// the current heating parts-list name second.
std::vector<CString> ApplicationNames();
// Registers every name of ApplicationNames that the working drawing lacks;
// a failed registration leaves the drawing without that name.
void RegisterApplicationNames();

// The edition's default catalogue id of installation types.
CString DefaultCatalogId();

} // namespace SchemeUiVars
