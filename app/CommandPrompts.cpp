/*
 * Holds the German texts for command and framework ids and registers them in two places: the
 * translation module, when there is one, and the window layer's string resources. CommandPrompts
 * is the source for ids with a text of their own; RegisterCommandPrompts walks it and then adds
 * two id ranges in which all ids share one text. A text that should reach the window layer
 * therefore needs a table entry or a place in one of the ranges.
 */
#include "app/CommandPrompts.h"

#include "platform/basekit/Translation.h"
#include "platform/mfc/win/Resources.h"

// The reference stays valid until the program ends, because the table is a local static and its
// texts are string literals. The two id ranges that RegisterCommandPrompts adds are not in it, so
// a lookup here does not find them.
const std::vector<std::pair<UINT, const char*>>& CommandPrompts()
{
    // Built on the first call and not changed afterwards. The ids are bare numbers and have to
    // agree with the constants of the same commands elsewhere: 32844 here is
    // ID_FILE_SAVE_WITHOUT_COMMENTS, and changing that constant would leave this row behind.
    // Command rows hold the prompt, a line feed and the tooltip; the framework rows at the end
    // have no line feed and so no tooltip. Keep an id to one row, since the rows are registered
    // one after the other under their id.
    static const std::vector<std::pair<UINT, const char*>> table = {
        // "&Datei"
        {57600, "Legt ein neues Projekt an\nNeues Projekt"},
        {12099, "Fügt dem Projekt einen Bauabschnitt hinzu\nNeuer Bauabschnitt"},
        {12100, "Fügt dem Bauabschnitt ein Geschoss hinzu\nNeues Geschoss"},
        {12101, "Fügt dem Geschoss eine Wohnung hinzu\nNeue Wohnung"},
        {12102, "Fügt der Wohnung einen Raum hinzu\nNeuer Raum"},
        {57601, "Öffnet ein vorhandenes Projekt\nÖffnen"},
        {32791, "Übernimmt das Gebäude aus der CAD-Zeichnung\nGebäude aus CAD übernehmen"},
        {32789, "Aktualisiert das Gebäude aus der CAD-Zeichnung\nGebäude aus CAD aktualisieren"},
        {57603, "Speichert das Projekt\nSpeichern"},
        {57604, "Speichert das Projekt unter einem neuen Namen\nSpeichern unter"},
        {32844, "Speichert eine Kopie des Projekts ohne Bemerkungen\nSpeichern ohne Bemerkungen"},
        {12134, "Erstellt die Materialdatei des Projekts\nMaterialdatei erstellen"},
        {32864, "Exportiert die Daten für DÄMMWERK\nExport zu DÄMMWERK"},
        {12206, "Exportiert die Daten für mh Kühllast\nExport für mh Kühllast"},
        {57607, "Druckt die aktuelle Ansicht\nDrucken"},
        {57609, "Zeigt die Seiten so, wie sie gedruckt werden\nDruckvorschau"},
        {57606, "Wählt den Drucker und seine Einstellungen\nDruckereinrichtung"},
        {57665, "Beendet das Programm\nBeenden"},
        // "&Bearbeiten"
        {57643, "Macht die letzte Änderung rückgängig\nRückgängig"},
        {57644, "Stellt die zuletzt rückgängig gemachte Änderung wieder her\nWiederherstellen"},
        {57635, "Schneidet die Markierung aus und legt sie in die Zwischenablage\nAusschneiden"},
        {57634, "Kopiert die Markierung in die Zwischenablage\nKopieren"},
        {57637, "Fügt den Inhalt der Zwischenablage ein\nEinfügen"},
        {57642, "Markiert alles\nAlles markieren"},
        {12322, "Sucht und ersetzt Texte im Projekt\nSuchen und Ersetzen"},
        {12107, "Zeigt die Meldungen des aktuellen Elements\nMeldungen"},
        {12139, "Zeigt alle Meldungen des Projekts\nAlle Meldungen"},
        {32812, "Kopiert Räume\nRäume kopieren"},
        {30225, "Fügt eine Zeile ein\nZeile einfügen"},
        {30226, "Löscht die Zeile\nZeile löschen"},
        // "CAD"
        {12109, "Verbindet mit dem CAD-Programm\nCAD-Verbindung"},
        {30201, "Zeichnet das Element in die CAD-Zeichnung\nZeichnen"},
        {30203, "Beschriftet das Element in der CAD-Zeichnung\nBeschriften"},
        {30209, "Aktualisiert das Element in der CAD-Zeichnung\nAktualisieren"},
        {12141, "Zeichnet das Strangschema\nStrangschema"},
        {12110, "Greift eine Länge in der CAD-Zeichnung ab\nLänge abgreifen"},
        {30210, "Greift eine Fläche in der CAD-Zeichnung ab\nFläche abgreifen"},
        {12140, "Zeigt das Element in der CAD-Zeichnung\nElement in Zeichnung zeigen"},
        {30211, "Zoomt auf das Element in der CAD-Zeichnung\nElement in Zeichnung zoomen"},
        {30200, "Sucht das Element eines CAD-Objekts\nCAD Element suchen"},
        {12142, "Löscht das CAD-Objekt des Elements\nCAD Element löschen"},
        {32803, "Legt die Geschosstabelle in der CAD-Zeichnung fest\nGeschosstabelle in CAD definieren"},
        {32848, "Stellt die Zuordnung zu den CAD-Objekten wieder her\nCAD Zuordnung rekonstruieren"},
        // "&Ansicht"
        {12147, "Geht zur vorherigen Ansicht zurück\nVorherige Ansicht"},
        {12148, "Geht zur nächsten Ansicht vor\nNächste Ansicht"},
        {59392, "Blendet die Symbolleiste ein oder aus\nSymbolleiste"},
        {59393, "Blendet die Statusleiste ein oder aus\nStatusleiste"},
        {32777, "Blendet die Modulleiste ein oder aus\nModulleiste"},
        {32787, "Blendet die Ausgabeleiste ein oder aus\nAusgabeleiste"},
        {1436, "Zeigt die Projektwiederherstellung\nProjektwiederherstellung"},
        {12111, "Stellt die Standardgröße des Fensters her\nStandardgröße"},
        {32830, "Wählt die Farben der Anwendung\nFarbendialog"},
        // "&Optionen"
        {12105, "Zeigt die Bauabschnitte in der Baumansicht\nBauabschnitte"},
        {12106, "Zeigt die Wohnungen in der Baumansicht\nWohnungen"},
        {4112, "Keine automatische Sicherung\nKeine Sicherung"},
        {4113, "Sichert das Projekt alle 2 Minuten\nSicherung alle 2 min."},
        {4114, "Sichert das Projekt alle 15 Minuten\nSicherung alle 15 min."},
        {4115, "Sichert das Projekt alle 30 Minuten\nSicherung alle 30 min."},
        {4116, "Sichert das Projekt stündlich\nStündliche Sicherung"},
        {12137, "Ändert die Einstellungen des Programms\nKonfiguration"},
        {4117, "Gibt bei Fehlern einen Ton aus\nFehler akustisch ausgeben"},
        {12223, "Zeigt abgeschaltete Meldungen wieder an\nMeldungen wieder anzeigen"},
        {12208, "Öffnet die Projektverwaltung\nProjektverwaltung"},
        {12116, "Hält die Berechnung an\nBerechnung anhalten"},
        // "&Hilfe"
        {32863, "Öffnet die Hilfe\nHilfe"},
        {57670, "Zeigt die Hilfe zur aktuellen Ansicht\nHilfe"},
        {57669, "Zeigt die Hilfe zum angeklickten Element\nDirekthilfe"},
        {32845, "Zeigt die Handbücher\nHandbücher"},
        {32846, "Zeigt die Neuerungen dieser Ausgabe\nWas ist neu?"},
        {32847, "Zeigt die Schulungsvideos\nSchulungsvideos"},
        {12222, "Zeigt die Normen\nNormen"},
        {32857, "Startet die Fernwartung\nFernwartung / Support"},
        {32860, "Zeigt neue Datensätze der Hersteller\nNeue Herstellerdatensätze"},
        {4137, "Verwaltet die Anpassungen des Benutzers\nBenutzeranpassungen verwalten"},
        {12209, "Sucht nach einer neuen Programmversion\nOnline-Update"},
        {57664, "Zeigt Programminformationen, Versionsnummer und Copyright\nProgramminfo"},
        // The framework's texts.
        {0xE001, "Bereit"},
        {61440, "Öffnen"},
        {61441, "Speichern unter"},
        {61442, "Alle Dateien (*.*)"},
        {61697, "Fehler beim Öffnen des Dokuments."},
        {61699, "Änderungen in %1 speichern?"},
    };
    return table;
}

namespace {
// Both ends are included, so 57616 to 57631 makes 16 entries for recent files. No table row lies
// in this range; one that did would be registered a second time by the loop below.
constexpr UINT kFirstRecentFile = 57616, kLastRecentFile = 57631;
// Ten ids, 32820 to 32829. The next one, 32830, is the colour dialog and has its own row in the
// table, so the range cannot grow upwards without overwriting that text.
constexpr UINT kFirstColourTheme = 32820, kLastColourTheme = 32829;
} // namespace

// A null translation is allowed: the window layer then gets the German texts and no module table
// is filled. The window layer receives finished text, not a key, so the language is the one
// TranslateText answers with during this call.
void RegisterCommandPrompts(CTranslationModule* translation)
{
    // Shared by the table and both ranges, so that every id goes through the same two steps.
    auto add = [translation](UINT id, const CString& text) {
        // The module gets the German text, not the translated one.
        if (translation) translation->SetStringTableText(id, text);
        // Prompt and tooltip are translated as one text with the line feed inside. A translation
        // therefore has to match the whole German string and keep the line feed, or the tooltip is
        // lost.
        AfxRegisterString(AfxGetInstanceHandle(), id, translation ? translation->TranslateText(text) : text);
    };
    for (const auto& [id, text] : CommandPrompts()) add(id, CString(text));
    // The slots get a fixed text because it names no particular project; it stays right whichever
    // file a slot holds.
    for (UINT id = kFirstRecentFile; id <= kLastRecentFile; ++id) add(id, CString("Öffnet dieses Projekt\nZuletzt geöffnet"));
    for (UINT id = kFirstColourTheme; id <= kLastColourTheme; ++id)
        add(id, CString("Wählt dieses Farbthema der Anwendung\nFarbthema"));
}
