/*
 * Keeps a fixed table from keys to German source texts and translates the text it finds when it is
 * asked for, through the "model3d" translation module.
 */
#include "platform/model3d/model3dLayers.h"

#include "platform/basekit/Translation.h"

#include <map>

namespace {

// Key -> German source text. The "_LKRZ" keys are the codes layer names
// carry, so they stay short.
const std::map<CString, CString>& texts()
{
    // Built once, at the first call. Display names stand under a "Bez" prefix, short codes under
    // "Kzl". Some media have no code entry, so "MEDIUM_VORLAUF_LKRZ" counts as an unknown key.
    static const std::map<CString, CString> table = {
        {"KOMPONENTE_GESCHOSSSCHNITT", "@LayerKomponentenBez@Geschossschnitt"},
        {"KOMPONENTE_GESCHOSSSCHNITT_LKRZ", "@LayerKomponentenKzl@GSCHNITT"},
        {"KOMPONENTE_SYMBOLE", "@LayerKomponentenBez@Symbole"},
        {"KOMPONENTE_SYMBOLE_LKRZ", "@LayerKomponentenKzl@SYMBOLE"},
        {"KOMPONENTE_HEIZKOERPER", "@LayerKomponentenBez@Heizkörper"},
        {"KOMPONENTE_HEIZKOERPER_LKRZ", "@LayerKomponentenKzl@HEIZKP"},
        {"MEDIUM_OHNE", "@LayerMedienBez@ohne Medium"},
        {"MEDIUM_OHNE_BERECH", "@LayerMedienBez@ohne Berechnung"},
        {"MEDIUM_OHNE_BERECH_LKRZ", "@LayerMedienKzl@OB"},
        {"MEDIUM_VORLAUF", "@LayerMedienBez@Vorlauf"},
        {"MEDIUM_RUECKLAUF", "@LayerMedienBez@Rücklauf"},
        {"GEWERK_ARCHITEKTUR", "@LayerGewerkeBez@Architektur"},
        {"GEWERK_ARCHITEKTUR_LKRZ", "@LayerGewerkeKzl@A"},
        {"GEWERK_SANITAER", "@LayerGewerkeBez@Sanitär"},
        {"GEWERK_SANITAER_LKRZ", "@LayerGewerkeKzl@S"},
        {"GEWERK_HEIZUNG", "@LayerGewerkeBez@Heizung"},
        {"GEWERK_HEIZUNG_LKRZ", "@LayerGewerkeKzl@H"},
        {"GEWERK_GAS", "@LayerGewerkeBez@Gas"},
        {"GEWERK_GAS_LKRZ", "@LayerGewerkeKzl@G"},
    };
    return table;
}

} // namespace

CString model3dLayers::GetDisplayString(const CString& key)
{
    const auto it = texts().find(key);
    // Leaves before the translation manager is asked, so an unknown key does not reach it.
    if (it == texts().end()) return CString();
    return CTranslationManager::GetInstance()->AddModule("model3d")->TranslateText(it->second);
}
