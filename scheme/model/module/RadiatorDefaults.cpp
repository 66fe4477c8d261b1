/*
 * Fills the record of a new radiator symbol from the module store through three getters that fall
 * back to the given default when g_pVarStore is null. The defaults here repeat those in the tables
 * of SchemeUiVars.cpp, so a change belongs in both places.
 */
#include "scheme/model/module/RadiatorDefaults.h"

#include "scheme/model/RadiatorRecord.h"
#include "scheme/model/module/SchemeUiVars.h"

namespace {

constexpr int kAny = kVarSaveAsDeclared;

int Int(const char* name, int def) { return g_pVarStore ? g_pVarStore->getInt(CString(name), kAny, def) : def; }
double Dbl(const char* name, double def)
{
    return g_pVarStore ? g_pVarStore->getDouble(CString(name), kAny, def) : def;
}
CString Str(const char* name, const char* def)
{
    return g_pVarStore ? g_pVarStore->getString(CString(name), kAny, CString(def)) : CString(def);
}

} // namespace

void ReadRadiatorDefaults(SG::tRadiatorData& data, CString& connectionSystem)
{
    namespace F = RadiatorRecord;
    F::Set(data, F::RoomNr, Str("HK_RAUMNR", ""), 15);
    F::Set(data, F::RoomName, Str("HK_RAUMBEZ", ""), 63);
    const int output = Int("HK_QHK", 0);
    // No variable supplies RoomTemp or SectionCount, so both are set to 0 and keep nothing of an
    // earlier record.
    data.RoomTemp = 0;
    // HK_QHK is declared with 0, so an untouched drawing gives 1000; an output of 1 is already
    // taken as it is.
    data.HeatOutput = output < 1 ? 1000 : output;
    F::Set(data, F::Manufacturer, Str("HK_HERSTELLER", ""), 63);
    F::Set(data, F::Type, Str("HK_TYP", ""), 63);
    F::Set(data, F::Model, Str("HK_MODELL", ""), 63);
    data.Height = Int("HK_BH", 500);
    data.Depth = Int("HK_BT", 100);
    data.Length = Int("HK_BL", 1000);
    data.SectionCount = 0;
    data.MassFlow = Dbl("HK_MS", 0.0);
    data.WaterContent = Dbl("HK_WASSERINHALT", 0.0);
    F::Set(data, F::ConnectionCode, Str("HK_ANSCHLUSS", "HGU"), 4);
    connectionSystem = Str("ACT_ANBINDESYSTEM", "");
}
