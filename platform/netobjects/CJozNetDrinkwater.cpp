/*
 * Stores what callers hand over for a drinking-water net and gives it back through the header's
 * accessors; nothing is computed here. Usage units arrive as a run: a call with startNew opens it,
 * further calls append, and EndUsageUnits marks it complete. Values by entity go through
 * valuesFor, which creates the entry, while ValuesOf only looks it up. Both use EntityKey, so an
 * entry is found again only while the same drawing is current.
 */
#include "platform/netobjects/CJozNetDrinkwater.h"

#include "platform/netobjects/NetKind.h"

CJozNetDrinkwater::CJozNetDrinkwater() : CJozRnModuleExports(NetKind::DrinkingWater()) {}

void CJozNetDrinkwater::SetGlobalArmatureList(CStringArray& armatures)
{
    m_armatureList.Copy(armatures);
}

void CJozNetDrinkwater::SetPendingCatalogs(const CString& strv, const CString& tstrv)
{
    m_strv = strv;
    m_tstrv = tstrv;
}

BOOL CJozNetDrinkwater::EditSettings(CArrayEx<CString>&)
{
    return FALSE;
}

int CJozNetDrinkwater::GetWaterHeaterMode()
{
    return 0;
}

int CJozNetDrinkwater::GetRegionalVariant()
{
    return 0;
}

int CJozNetDrinkwater::GetSymbolValues(const CString&, float&, float&)
{
    return 0;
}

void CJozNetDrinkwater::AddUsageUnit(const CString& name, const CStringArray& handles, BOOL startNew)
{
    if (startNew) {
        m_usageUnits.clear();
        m_usageUnitsComplete = false;
        // Only a call with neither name nor handles stops here; an opening call that carries
        // either one also adds its unit.
        if (name.IsEmpty() && handles.IsEmpty()) return;
    }
    UsageUnit unit{name, {}};
    // Handles that don't resolve are dropped, but the unit is kept even if none remain.
    for (const CString& h : handles)
        if (ResolvesInDrawing(h)) unit.handles.push_back(h);
    m_usageUnits.push_back(std::move(unit));
}

void CJozNetDrinkwater::EndUsageUnits()
{
    m_usageUnitsComplete = true;
}

CJozNetDrinkwater::EntityValues* CJozNetDrinkwater::valuesFor(const CString& handle)
{
    const CString key = EntityKey(handle);
    // The subscript creates a default entry on first use, so the setters for one entity fill one
    // shared record and the has flags tell which groups were set.
    return key.IsEmpty() ? nullptr : &m_values[key];
}

void CJozNetDrinkwater::SetReducerValues(const CString& handle, float setting, float drop)
{
    if (EntityValues* v = valuesFor(handle)) v->hasReducer = true, v->reducerSetting = setting, v->reducerDrop = drop;
}

void CJozNetDrinkwater::SetBoosterGain(const CString& handle, float gain)
{
    if (EntityValues* v = valuesFor(handle)) v->hasBooster = true, v->boosterGain = gain;
}

void CJozNetDrinkwater::SetHouseConnectionPressure(const CString& handle, int pressureMode, double pressure,
                                                   double lineLoss, double meterLoss)
{
    EntityValues* v = valuesFor(handle);
    if (!v) return;
    v->hasPressure = true;
    v->pressureMode = pressureMode;
    v->pressure = pressure;
    v->lineLoss = lineLoss;
    v->meterLoss = meterLoss;
}

BOOL CJozNetDrinkwater::GetConsumerLabelData(const CString&, CString&)
{
    return FALSE;
}

const CJozNetDrinkwater::EntityValues* CJozNetDrinkwater::ValuesOf(const CString& handle) const
{
    const auto it = m_values.find(EntityKey(handle));
    return it == m_values.end() ? nullptr : &it->second;
}

void CJozNetDrinkwater::ClearArmatureSettings()
{
    m_armatureList.RemoveAll();
    m_strv.Empty();
    m_tstrv.Empty();
}
