/*
 * Supplies the usage and version texts and picks the one a command line asks for. Answer only
 * fills in the text; printing it and ending the program is left to the caller.
 */
#include "app/ProgramInfo.h"

#ifndef HVACDESK_VERSION
// Used when the build does not define the version, so that the texts still compile.
#define HVACDESK_VERSION "0"
#endif

namespace ProgramInfo {

std::string UsageText()
{
    return "Aufruf: hvacdesk [Schalter] [Projektdatei]\n"
           "\n"
           "Öffnet die Projektdatei (*.pro) oder beginnt ein neues Projekt.\n"
           "\n"
           "Schalter:\n"
           "  -Edition:<Text>        die Ausgabe des Programms (Inhalt einer Ausgabedatei)\n"
           "  -AutoConnectTo:<Name>  nach dem Start mit dem CAD-Programm verbinden\n"
           "                         (zum Beispiel \"AutoConnectTo:Revit 2019\")\n"
           "  -DEBUG                 zusätzliche Meldungen für die Fehlersuche\n"
           "  -BETACODE:<A>[:<B>...] Testfunktionen einschalten\n"
           "  --help                 diesen Text zeigen\n"
           "  --version              die Programmversion zeigen\n";
}

std::string VersionText() { return std::string("hvacdesk ") + HVACDESK_VERSION + "\n"; }

std::string VersionNumber() { return HVACDESK_VERSION; }

bool Answer(const std::vector<std::string>& arguments, std::string& text)
{
    // The program's name counts as the first argument: "hvacdesk --help" has two and is answered,
    // "hvacdesk --help Haus.pro" has three and is not. On false, text stays untouched.
    if (arguments.size() != 2) return false;
    if (arguments[1] == "--help") text = UsageText();
    else if (arguments[1] == "--version") text = VersionText();
    else return false;
    return true;
}

} // namespace ProgramInfo
