#pragma once
// The drinking-water net object. It keeps the armature list, pending
// catalogues, usage units and the values handed to it by entity. The
// product's water-heater mode, regional variant, symbol values and consumer
// labels are absent: it answers 0 or FALSE, so the drawing's own rules apply.

#include "platform/basekit/CArrayEx.h"
#include "platform/netobjects/CJozRnModuleExports.h"

#include <vector>

class CJozNetDrinkwater : public CJozRnModuleExports {
public:
    CJozNetDrinkwater();

    virtual void SetGlobalArmatureList(CStringArray& armatures);
    virtual void SetPendingCatalogs(const CString& strv, const CString& tstrv);
    virtual BOOL EditSettings(CArrayEx<CString>& globalArmatures);
    virtual int GetWaterHeaterMode();
    virtual int GetRegionalVariant();
    virtual int GetSymbolValues(const CString& handle, float& cold, float& warm);
    // `startNew` TRUE empties the list first (the call that opens a run
    // carries no unit of its own when its name is empty).
    virtual void AddUsageUnit(const CString& name, const CStringArray& handles, BOOL startNew);
    virtual void EndUsageUnits();
    virtual void SetReducerValues(const CString& handle, float setting, float drop);
    virtual void SetBoosterGain(const CString& handle, float gain);
    virtual void SetHouseConnectionPressure(const CString& handle, int pressureMode, double pressure, double lineLoss,
                                            double meterLoss);
    virtual BOOL GetConsumerLabelData(const CString& handle, CString& text);

    struct UsageUnit {
        CString name;
        std::vector<CString> handles;
    };
    struct EntityValues {
        bool hasReducer = false;
        float reducerSetting = 0.0f;
        float reducerDrop = 0.0f;
        bool hasBooster = false;
        float boosterGain = 0.0f;
        bool hasPressure = false;
        int pressureMode = 0;
        double pressure = 0.0;
        double lineLoss = 0.0;
        double meterLoss = 0.0;
    };
    const CStringArray& GlobalArmatureList() const { return m_armatureList; }
    const CString& PendingStrv() const { return m_strv; }
    const CString& PendingTstrv() const { return m_tstrv; }
    const std::vector<UsageUnit>& UsageUnits() const { return m_usageUnits; }
    bool UsageUnitsComplete() const { return m_usageUnitsComplete; }
    const EntityValues* ValuesOf(const CString& handle) const;

protected:
    void ClearArmatureSettings() override;

private:
    EntityValues* valuesFor(const CString& handle);

    CStringArray m_armatureList;
    CString m_strv;
    CString m_tstrv;
    std::vector<UsageUnit> m_usageUnits;
    bool m_usageUnitsComplete = false;
    std::map<CString, EntityValues> m_values;
};
