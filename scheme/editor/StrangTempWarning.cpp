/*
 * Decides whether moving a radiator between two strangs calls for a warning, and stores the user's
 * wish not to see it again. The silencing value is read first, then the indexes and temperatures
 * are checked, and the question object is called only when all of that leaves a reason to warn.
 */
#include "scheme/editor/StrangTempWarning.h"

#include "platform/basekit/CRegUtil.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgTranslate.h"

namespace {

const char* const kValueName = "MovedToStrangTempWarning";

} // namespace

CString GetInfoMessagesKey()
{
    return CString::Formatted("Software\\%s\\%s\\InfoMessages\\", CRegUtil::getRegCompany(),
                              CRegUtil::getRegApplikation());
}

BOOL WarnStrangTemperatures(const CSgFiler& scheme, int oldStrang, int newStrang, CStrangTempQuestion& question)
{
    const CString key = GetInfoMessagesKey();
    int silenced = 0;
    if (CRegUtil::readInt(key, CString(kValueName), silenced) && silenced != 0) return FALSE;
    if (!scheme.IsValidStrang(oldStrang) || !scheme.IsValidStrang(newStrang)) return FALSE;
    const SG::tStrangDataHZ& from = scheme.GetStrangData(oldStrang).HZ;
    const SG::tStrangDataHZ& to = scheme.GetStrangData(newStrang).HZ;
    // One differing value is enough: 70/55 to 70/50 warns, 70/55 to 70/55 does not.
    if (from.VLTemp == to.VLTemp && from.RLTemp == to.RLTemp) return FALSE;

    const bool ticked = question.ShowInformation(
        SG::Translate("Heizkörper wurde an Strang mit abweichenden Strangtemperaturen verschoben. Bitte Heizkörper "
                      "ggf. neu auslegen."),
        SG::Translate("Hinweis nicht mehr anzeigen"));
    // Once 1 is stored, the next call returns FALSE before it looks at the strangs.
    if (ticked) CRegUtil::writeInt(key, CString(kValueName), 1);
    return TRUE;
}
