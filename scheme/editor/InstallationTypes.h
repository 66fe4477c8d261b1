#pragma once
// The installation types of drinking-water schemes: one list for the whole
// module, shared by every dialog, loaded from the installation catalogue (a
// catalogue of category "RS_TW" whose table "DIN1988.Texte" names the
// types). The catalogue in use and the current type are also kept in
// drawing variables of the working drawing, so that the drawing and later
// sessions find them:
//   EINBAUART_CATALOGID     id of the installation catalogue
//   HERSTELLER_KATALOG1988  data name of the manufacturer's catalogue
//   HERSTELLER_DIN1988      the manufacturer's name
//   EINBAUART_KZL           key of the current installation type
// Position 0 of the lists is always the none entry (key "_NONE_").
//
// This part holds no window: the combo boxes and the catalogue menu are in
// InstallationTypeCombo.h.

#include "platform/mfc/CString.h"
#include "platform/mfc/CStringArray.h"

struct tInstallationTypes {
    CStringArray Names;    // display texts, in list order
    CStringArray Keys;     // installation-type codes, parallel to the names
    int CurrentIndex = -1; // selected position in the lists
    CString CatalogId;     // id of the installation catalogue in use
    CString CatalogData;   // data name of that catalogue
    // Set: a catalogue recorded in the drawing overrides the one found by id.
    int FollowProject = 1;
    // The catalogue menu, built once per module run: its text ("|CMD|" and
    // one entry per catalogue) and the catalogue ids it offers.
    CString MenuText;
    CStringArray MenuIds;
};

// The module-wide state (tests put it back to its start by assigning a
// fresh one).
tInstallationTypes& InstallationTypes();

// The translated "@Einbauart@keine".
CString GetNoInstallationTypeText();
// The key at the current index when that is a valid position from 1 on;
// otherwise empty (the none entry and no selection alike).
CString GetCurrentInstallationType();

// Rebuilds the lists and the current index from the installation catalogue
// (ids and data names are only looked up); the bookkeeping of the current
// type in EINBAUART_KZL leaves the drawing's modified flag as it was.
void LoadInstallationTypes();

// The catalogue menu's text, built on the first call that finds catalogues.
const CString& InstallationCatalogMenuText();
// The menu key of the catalogue in use: its position among the menu's ids,
// "-1" when it is not offered.
CString CurrentInstallationCatalogKey();
// Takes a menu answer: another catalogue at a valid position becomes the
// one in use (EINBAUART_CATALOGID) and the lists are loaded from it. False,
// nothing changed, for an empty or invalid answer or the catalogue in use.
bool ChooseInstallationCatalog(const CString& answer);
