/*
 * Describes the frame's menu bar as a tree of plain items and turns that tree into real menus.
 * mainMenu supplies the tree, append walks it depth first and makes one popup for each submenu,
 * and BuildMainMenu runs both and then settles who owns the handles. The new-file entries sit in
 * one shared list, so the submenu under Datei and the separately registered drop-down offer the
 * same commands. The German texts are also what gets looked up for translation.
 */
#include "app/MainMenu.h"

#include "platform/basekit/Translation.h"
#include "platform/mfc/win/Resources.h"

#include <memory>
#include <vector>

namespace {
// One entry: a command, a separator (id 0, no text) or a submenu (children).
struct Item {
    UINT id;
    const char* text;
    // The defaults here and below let a plain command be written as just {id, text}. An empty list
    // is what makes an item with text a command instead of a submenu.
    std::vector<Item> children = {};
    // Extra AppendMenu flags such as MF_GRAYED. They are applied to commands only; append ignores
    // them on separators and submenus.
    UINT flags = 0;
};

// The null text marks the separator, not the id, since submenus have id 0 as well.
const Item kSeparator{0, nullptr};

const std::vector<Item> kNewEntries = {
    {57600, "&Projekt"}, {12099, "&Bauabschnitt"}, {12100, "&Geschoss"}, {12101, "&Wohnung"}, {12102, "&Raum"}};

// Answers a fresh tree on each call, so dropping the CAD menu changes only the caller's copy.
std::vector<Item> mainMenu(bool withCad)
{
    // In the texts "&" marks the access key, "&&" shows a single ampersand, and a tab sets off the
    // shortcut. The shortcut is display text only; writing it here does not make the key work.
    std::vector<Item> menus = {
        {0, "&Datei",
         {{0, "&Neu\tStrg+N", kNewEntries},
          {57601, "Ö&ffnen...\tStrg+O"},
          {32791, "Gebäude aus CAD übernehmen"},
          {32789, "Gebäude aus CAD aktualisieren"},
          {57603, "S&peichern\tStrg+S"},
          {57604, "Speichern &unter..."},
          {32844, "Speichern ohne Bemerkungen..."},
          kSeparator,
          {12134, "&Materialdatei erstellen..."},
          {32864, "Export zu DÄMMWERK..."},
          {12206, "Daten für mh Kühllast exportieren"},
          kSeparator,
          {57607, "&Drucken...\tStrg+P"},
          {57609, "Druckvorschau..."},
          {57606, "Drucker&einrichtung..."},
          kSeparator,
          {57616, "Letzte Datei", {}, MF_GRAYED},
          kSeparator,
          {57665, "&Beenden"}}},
        {0, "&Bearbeiten",
         {{57643, "Rückgängig\tStrg+Z"},
          {57644, "Wiederherstellen"},
          kSeparator,
          {57635, "&Ausschneiden\tStrg+X"},
          {57634, "&Kopieren\tStrg+C"},
          {57637, "E&infügen\tStrg+V"},
          kSeparator,
          {12322, "Suchen && Ersetzen"},
          kSeparator,
          {12107, "&Meldungen"},
          {12139, "&Alle Meldungen"},
          {32812, "Räume kopieren\tStrg+R"},
          kSeparator,
          {30225, "Zeile Einfügen\t F5"},
          {30226, "Zeile löschen\t  F6"}}},
        {0, "CAD",
         {{30201, "Zeichnen"},
          {30203, "Beschriften"},
          {30209, "Aktualisieren"},
          kSeparator,
          {12110, "Länge abgreifen"},
          {30210, "Fläche abgreifen"},
          kSeparator,
          {12140, "Element in Zeichnung zeigen"},
          {30211, "Element in Zeichnung zoomen"},
          {30200, "CAD Element suchen"},
          kSeparator,
          {12142, "CAD Element löschen"},
          kSeparator,
          {32803, "Geschosstabelle in CAD definieren"},
          {32848, "CAD Zuordnung rekonstruieren"}}},
        {0, "&Ansicht",
         {{12147, "Vorherige Ansicht"},
          {12148, "Nächste Ansicht"},
          {59392, "&Symbolleiste"},
          {59393, "S&tatusleiste"},
          {32777, "&Modulleiste"},
          {32787, "&Ausgabeleiste"},
          {1436, "&Projektwiederherstellung"},
          {12111, "Standard-&Größe"},
          {0, "Applikationfarbthema", {kSeparator, {32830, "Farbendialog"}}}}},
        {0, "&Optionen",
         {{0, "&Baumansicht", {{12105, "&Bauabschnitte"}, {12106, "&Wohnungen"}}},
          {0, "&Automatische Sicherung",
           {{4112, "&keine"}, {4113, "&2 min."}, {4114, "&15 min."}, {4115, "&30 min."}, {4116, "&stündlich"}}},
          {12137, "Konfiguration..."},
          {4117, "Fehler akustisch ausgeben"},
          {12223, "Abgeschaltete Meldungen wieder anzeigen"}}},
        {0, "&Hilfe",
         {{32863, "&Hilfe..."},
          {32845, "Handbücher..."},
          {32846, "Was ist neu?"},
          {32847, "Schulungsvideos"},
          {12222, "&Normen..."},
          kSeparator,
          {32857, "Fernwartung / Support..."},
          kSeparator,
          {32860, "Neue Herstellerdatensätze..."},
          kSeparator,
          {4137, "Benutzeranpassungen verwalten..."},
          {12209, "Online-Update..."},
          {57664, "&Programminfo..."}}},
    };
    // Index 2 is the CAD menu, after Datei (0) and Bearbeiten (1). A top-level menu added or moved
    // before it means this index must change too.
    if (!withCad) menus.erase(menus.begin() + 2);
    return menus;
}

// Adds the items to `menu` in order and stops at the first failure, leaving what was already added
// in place. `keep` collects the wrappers of attached popups, so that their handles are not
// destroyed while the menus are still being built.
BOOL append(CMenu& menu, const std::vector<Item>& items, const CTranslationModule* tr,
            std::vector<std::unique_ptr<CMenu>>& keep)
{
    for (const Item& item : items) {
        const CString text = item.text ? (tr ? tr->TranslateText(CString(item.text)) : CString(item.text)) : CString();
        if (!item.text) {
            if (!menu.AppendMenu(MF_SEPARATOR)) return FALSE;
        } else if (!item.children.empty()) {
            auto sub = std::make_unique<CMenu>();
            // The popup is filled, nested levels included, before it is attached to its parent.
            if (!sub->CreatePopupMenu() || !append(*sub, item.children, tr, keep)) return FALSE;
            // With MF_POPUP the id argument carries the popup's handle, so a submenu's own id is
            // never used.
            if (!menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub->m_hMenu), text)) return FALSE;
            // Kept only once attached: on the early returns above, the popup still belongs to its
            // wrapper and goes with it.
            keep.push_back(std::move(sub));
        } else if (!menu.AppendMenu(MF_STRING | item.flags, item.id, text)) {
            return FALSE;
        }
    }
    return TRUE;
}
} // namespace

BOOL BuildMainMenu(CMenu& menu, bool withCad, const CTranslationModule* translation)
{
    if (!menu.CreateMenu()) return FALSE;
    std::vector<std::unique_ptr<CMenu>> submenus;
    // The result is held back because the wrappers must be detached after a failure too; popups
    // attached by then already belong to `menu`.
    const BOOL built = append(menu, mainMenu(withCad), translation, submenus);
    // The menu bar owns its submenus; the wrappers let go of their handles.
    for (auto& sub : submenus) sub->Detach();
    return built;
}

// The texts go in as written, without translation, unlike those of the menu bar. The five entries
// are gathered first and then hung under a single "&Neu" popup, which is the whole of the
// template.
void RegisterNewFileMenu()
{
    CMenuTemplate entries;
    for (const Item& item : kNewEntries) entries.Command(CString(item.text), item.id);
    CMenuTemplate menu;
    menu.Popup(CString("&Neu"), entries);
    AfxRegisterMenuTemplate(AfxGetInstanceHandle(), NewFileMenuResource, menu);
}
