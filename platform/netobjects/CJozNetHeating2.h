#pragma once
// The heating net object. Besides the common operations it keeps the
// armature and valve settings, supply temperatures and consumer valves by
// entity, and the radiator and floor-heating manifold records handed to it,
// as bytes of their fixed sizes, for the program's run. Its settings dialogs
// belong to the outside product: they answer FALSE and change nothing.

#include "platform/basekit/CArrayEx.h"
#include "platform/netobjects/CJozRnModuleExports.h"
#include "platform/netobjects/NetObjectRecords.h"

#include <array>
#include <memory>
#include <optional>

class CNode;
namespace SG {
struct tRadiatorData;
struct tFHManifoldData;
} // namespace SG

class CJozNetHeating2 : public CJozRnModuleExports {
public:
    CJozNetHeating2();
    ~CJozNetHeating2() override;

    virtual void SetGlobalArmatureList(CStringArray& armatures);
    // Keeps a copy of the node (none for null).
    virtual void SetGlobalArmatures(const CNode* armatures);
    virtual void SetValveNames(const CString& valve, const CString& returnFitting);
    virtual void SetRiserValveSettings(const CString& strv, const CString& strvSettings);
    // 1: go on without asking about old valves.
    virtual int AskOldValves();
    virtual void SetSupplyTemperatures(const CString& handle, double flow, double returnFlow);
    // Null texts keep nothing for that fitting.
    virtual void SetConsumerValveSettings(const CString& handle, const CString* valve, const CString* returnFitting);
    virtual BOOL EditSettings(CArrayEx<CString>& globalArmatures);
    // `id` 4446 for the valve, 4447 for the return-flow fitting.
    virtual BOOL EditArmature(CString& value, int id);

    // Keeps copies of the record, both blocks (null: zeros) and the
    // connection-system text by entity; 1, or 0 for a handle that does not
    // resolve.
    virtual int GetRadiatorData(const CString& handle, SG::tRadiatorData& record, unsigned char* blockA,
                                unsigned char* blockB, CString& connectionSystem);
    // Gives the copies back (blocks only where a pointer is given); 0 for an
    // entity that has none.
    virtual int LoadRadiatorData(const CString& handle, SG::tRadiatorData& record, unsigned char* blockA,
                                 unsigned char* blockB, CString& connectionSystem);
    virtual void SetStationHeatingData(const CString& handle, const SG::tFHManifoldData& data);
    // 1 with the record kept for the entity, 0 without.
    virtual int GetManifoldData(const CString& handle, SG::tFHManifoldData& data);

    struct SupplyTemperatures {
        double flow = 0.0;
        double returnFlow = 0.0;
    };
    struct ConsumerValves {
        std::optional<CString> valve;
        std::optional<CString> returnFitting;
    };
    const CStringArray& GlobalArmatureList() const { return m_armatureList; }
    const CNode* GlobalArmatures() const { return m_armatures.get(); }
    const CString& ValveName() const { return m_valve; }
    const CString& ReturnFittingName() const { return m_returnFitting; }
    const CString& RiserValves() const { return m_strv; }
    const CString& RiserValveSettings() const { return m_strvSettings; }
    const SupplyTemperatures* SupplyTemperaturesOf(const CString& handle) const;
    const ConsumerValves* ConsumerValvesOf(const CString& handle) const;

protected:
    void ClearArmatureSettings() override;

private:
    struct RadiatorCopy {
        std::array<unsigned char, NetObjectRecords::kRadiatorDataSize> record{};
        std::array<unsigned char, NetObjectRecords::kRadiatorBlockASize> blockA{};
        std::array<unsigned char, NetObjectRecords::kRadiatorBlockBSize> blockB{};
        CString connectionSystem;
    };
    CStringArray m_armatureList;
    std::unique_ptr<CNode> m_armatures;
    CString m_valve;
    CString m_returnFitting;
    CString m_strv;
    CString m_strvSettings;
    std::map<CString, SupplyTemperatures> m_temperatures;
    std::map<CString, ConsumerValves> m_consumerValves;
    std::map<CString, RadiatorCopy> m_radiators;
    std::map<CString, std::array<unsigned char, NetObjectRecords::kFHManifoldDataSize>> m_manifolds;
};
