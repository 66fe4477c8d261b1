/*
 * Finds the German source text for a key in a fixed table and has the translation manager
 * translate it; the comparison is exact, so "komponente_texte" finds nothing.
 */
#include "platform/netkit/LayerPartDefines.h"

#include "platform/basekit/Translation.h"

#include <map>

namespace {

const std::map<CString, CString>& texts()
{
    // Built on the first call, so a lookup made while other files' statics are still being set up
    // finds the table filled.
    static const std::map<CString, CString> table = {
        {"KOMPONENTE_TEXTE", "@LayerKomponentenBez@Texte"},
        {"KOMPONENTE_TEXTE_LKRZ", "@LayerKomponentenKzl@TEXTE"},
        {"KOMPONENTE_ZEICHNEN", "@LayerKomponentenBez@Zeichnen"},
        {"KOMPONENTE_ZEICHNEN_LKRZ", "@LayerKomponentenKzl@ZEICHNEN"},
        {"KOMPONENTE_FORMATE", "@LayerKomponentenBez@Formate"},
        {"KOMPONENTE_FORMATE_LKRZ", "@LayerKomponentenKzl@FORMAT"},
    };
    return table;
}

} // namespace

CString LayerPartDefines::GetDisplayString(const CString& key)
{
    const auto it = texts().find(key);
    if (it == texts().end()) return CString();
    return CTranslationManager::GetInstance()->AddModule("netkit")->TranslateText(it->second);
}
