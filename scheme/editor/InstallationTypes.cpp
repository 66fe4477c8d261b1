/*
 * Builds the shared list of installation types from a catalogue table and keeps the catalogue and
 * the current type in drawing variables. A load cuts the lists to the none entry, looks for the
 * catalogue's data, reads its types and then restores the recorded type; the order matters,
 * because each step works on what the one before left in the shared state. The menu functions
 * offer catalogues by position, and choosing one stores its id and runs the same load with
 * FollowProject off.
 */
#include "scheme/editor/InstallationTypes.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/basekitext/tvkCatalogManager.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/model3d/HmVersion.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/stocklib/CMatManager.h"
#include "scheme/model/module/ModuleTexts.h"
#include "scheme/model/module/SchemeModuleRegistration.h"
#include "scheme/model/module/SchemeUiApp.h"
#include "scheme/model/module/SchemeUiVars.h"

namespace {

const char* const kCategory = "RS_TW";
const char* const kNoneKey = "_NONE_";
const char* const kCatalogIdVar = "EINBAUART_CATALOGID";
const char* const kCatalogDataVar = "HERSTELLER_KATALOG1988";
const char* const kManufacturerVar = "HERSTELLER_DIN1988";
const char* const kCurrentTypeVar = "EINBAUART_KZL";

// Without a variable store a read gives an empty text, which findCatalogData takes as no recorded
// catalogue.
CString readVar(const char* name, int saveType)
{
    return g_pVarStore ? g_pVarStore->getString(CString(name), saveType) : CString();
}

void writeVar(const char* name, const CString& value, int saveType)
{
    if (g_pVarStore) g_pVarStore->set(CString(name), value, saveType);
}

int positionOf(const CStringArray& list, const CString& text)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i] == text) return i;
    return -1;
}

// Names and Keys are parallel, so they are cleared and refilled together; position 0 is valid from
// here on.
void cutToNoneEntry(tInstallationTypes& s)
{
    s.Names.RemoveAll();
    s.Keys.RemoveAll();
    s.Names.Add(GetNoInstallationTypeText());
    s.Keys.Add(CString(kNoneKey));
}

CString defaultCatalogId()
{
    const CApp* app = SchemeModuleApp();
    return app ? app->GetDefaultInstallationCatalogId() : CString();
}

// The data name of the installation catalogue to use, with its id in
// s.CatalogId; empty when there is none (steps 2 to 5).
CString findCatalogData(tInstallationTypes& s)
{
    tvkCatalogManager* manager = tvkCatalogManager::getInstance();
    // In versions 0 and 2 the drawing's variable gives the id; otherwise the application's default
    // does.
    const CString id = HmVersionIs(0) || HmVersionIs(2) ? readVar(kCatalogIdVar, kVarSaveDrawing) : defaultCatalogId();
    const tvkCatalogInfo* catalog = manager->findCatalogInfo(id);
    if (!catalog) return CString();
    // Set before the data is loaded: the id stays even when the data name is empty and the lists
    // keep just the none entry.
    s.CatalogId = id;
    CString data = manager->ensureMMDLoaded(catalog, CString(kCategory));
    if (data.IsEmpty() || !s.FollowProject) return data;
    // The drawing names the catalogue it was made with: that one wins.
    const CString recorded = readVar(kCatalogDataVar, kVarSaveAsDeclared);
    if (recorded.IsEmpty() || recorded == data) return data;
    CArray<tvkCatalogInfo*> list;
    manager->getCatalogList(list, CString(), CString(kCategory).GetString());
    for (int i = 0; i < list.GetSize(); ++i) {
        // The drawing records a data name, not an id, so each candidate is loaded until one yields
        // that name.
        if (manager->ensureMMDLoaded(list[i], CString(kCategory)) != recorded) continue;
        s.CatalogId = list[i]->getStrID();
        // The id follows the recorded catalogue, so that a load that reads the variable starts
        // from it.
        writeVar(kCatalogIdVar, s.CatalogId, kVarSaveDrawing);
        return recorded;
    }
    // No candidate matched: the catalogue found by id is used, and the recorded name stays in the
    // drawing.
    return data;
}

// The manufacturer's name the catalogue's string table gives; empty
// without one.
CString manufacturerName()
{
    const int strings = CMatManager::FindTable(CString("StringTable"));
    CString name;
    if (strings != CMatManager::InvalidHandle)
        CMatManager::GetStringValue(strings, CMatManager::KeyToHdl(CString("HERSTELLERNAME")), 0, 0, name);
    return name;
}

// Steps 6 and 7: the types the catalogue's table lists, each code once.
void readTypes(tInstallationTypes& s, const CString& data)
{
    // Has to come before FindTable, which is given no catalogue and looks in the current one.
    CMatManager::setKatalogCurrent(data, true);
    const int table = CMatManager::FindTable(CString("DIN1988.Texte"));
    // Without the table CatalogData stays empty and the lists keep the none entry.
    if (table == CMatManager::InvalidHandle) return;
    s.CatalogData = data;
    if (!s.FollowProject) {
        // A catalogue the user chose is recorded for the drawing, so that
        // the next load keeps it.
        writeVar(kManufacturerVar, manufacturerName(), kVarSaveAsDeclared);
        writeVar(kCatalogDataVar, data, kVarSaveAsDeclared);
    }
    for (int i = 0;; ++i) {
        const int key = CMatManager::KeyToHdl(CString::Formatted(CString("Einbauart%d"), i));
        CString code, text;
        // The first number without a code ends the list: with Einbauart0 to Einbauart2 present and
        // Einbauart3 missing, the loop stops at i = 3 and does not look at Einbauart4. A code
        // without a text, below, loses just its own entry.
        if (!CMatManager::GetStringValue(table, key, 1, i, code)) break;
        if (!CMatManager::GetStringValue(table, key, 0, 0, text)) continue;
        if (positionOf(s.Keys, code) >= 0) continue;
        s.Names.Add(text);
        s.Keys.Add(code);
    }
}

// Step 8: the current index from EINBAUART_KZL, and the variable from the
// index, without marking the drawing changed.
void selectRecordedType(tInstallationTypes& s)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const int modified = db ? acdbGetDbmod(db) : 0;
    const int found = positionOf(s.Keys, readVar(kCurrentTypeVar, kVarSaveAsDeclared));
    // A recorded type that this catalogue does not list gives -1 and so index 0; if the list has
    // further entries, the variable is then set to the none key.
    s.CurrentIndex = found < 0 ? 0 : found;
    // With only the none entry (no catalogue, or one that names nothing) the
    // recorded type stays: a missing catalogue must not lose it.
    if (s.Keys.GetSize() > 1) writeVar(kCurrentTypeVar, s.Keys[s.CurrentIndex], kVarSaveDrawing);
    if (db) acdbSetDbmod(db, modified);
}

} // namespace

// Created on the first call; callers share one object by reference, so a change made through one
// dialog shows in the others.
tInstallationTypes& InstallationTypes()
{
    static tInstallationTypes state;
    return state;
}

CString GetNoInstallationTypeText() { return TranslateModuleText(CString("@Einbauart@keine")); }

CString GetCurrentInstallationType()
{
    const tInstallationTypes& s = InstallationTypes();
    return s.CurrentIndex >= 1 && s.CurrentIndex < s.Keys.GetSize() ? s.Keys[s.CurrentIndex] : CString();
}

void LoadInstallationTypes()
{
    tInstallationTypes& s = InstallationTypes();
    s.CatalogId.Empty();
    s.CatalogData.Empty();
    cutToNoneEntry(s);
    const CString data = findCatalogData(s);
    if (!data.IsEmpty()) readTypes(s, data);
    selectRecordedType(s);
}

const CString& InstallationCatalogMenuText()
{
    tInstallationTypes& s = InstallationTypes();
    if (s.MenuIds.GetSize() > 0) return s.MenuText;
    tvkCatalogRestriction restriction;
    tvkGewerkeManager::instance()->getActDeActivatedCatalogs(restriction.activated, restriction.deactivated);
    CArray<tvkCatalogInfo*> list;
    tvkCatalogManager::getInstance()->getCatalogList(list, CString(), CString(kCategory).GetString(), &restriction);
    // Assigned, not appended, because a call that found no catalogues comes through here again.
    s.MenuText = "|CMD|";
    s.MenuIds.SetSize(0, 5);
    for (int i = 0; i < list.GetSize(); ++i) {
        CString name = list[i]->getStrDisplayName();
        // Menus take a single & as the mark of a shortcut letter; doubled, it is shown as a
        // character.
        name.Replace(CString("&"), CString("&&"));
        // Add returns the id's position, which becomes the entry's command: the third catalogue is
        // "<2||name>". ChooseInstallationCatalog turns the answer "2" back into MenuIds[2].
        s.MenuText += CString::Formatted(CString("<%i||%s>"), static_cast<int>(s.MenuIds.Add(list[i]->getStrID())), name);
    }
    return s.MenuText;
}

CString CurrentInstallationCatalogKey()
{
    const tInstallationTypes& s = InstallationTypes();
    return CString::Formatted(CString("%i"), positionOf(s.MenuIds, s.CatalogId));
}

bool ChooseInstallationCatalog(const CString& answer)
{
    tInstallationTypes& s = InstallationTypes();
    if (answer.IsEmpty()) return false;
    bool number = false;
    const int i = answer.ToQString().toInt(&number);
    if (!number || i < 0 || i >= s.MenuIds.GetSize() || s.MenuIds[i] == s.CatalogId) return false;
    // Stored before the load, which may read the id from this variable.
    writeVar(kCatalogIdVar, s.MenuIds[i], kVarSaveDrawingMarked);
    // While this is on, the data name recorded for the former catalogue would win over the new
    // choice. Off, it also makes readTypes record the new catalogue; it has to be on again for
    // later loads.
    s.FollowProject = 0;
    LoadInstallationTypes();
    s.FollowProject = 1;
    return true;
}
