/*
 * Keeps heating settings for the net as a whole and, in maps under EntityKey, for single entities.
 * Setters and GetRadiatorData refuse a handle whose key is empty, so no map ever holds an empty
 * key and a lookup with an unresolved handle simply finds nothing. Radiator and manifold records
 * pass through as raw bytes: GetRadiatorData and SetStationHeatingData store them,
 * LoadRadiatorData and GetManifoldData copy them back out.
 */
#include "platform/netobjects/CJozNetHeating2.h"

#include "platform/basekit/Node.h"
#include "platform/netobjects/NetKind.h"

#include <cstring>

CJozNetHeating2::CJozNetHeating2() : CJozRnModuleExports(NetKind::Heating()) {}

// Defined here because the header only declares CNode, and the unique_ptr member needs the full
// type to delete it.
CJozNetHeating2::~CJozNetHeating2() = default;

void CJozNetHeating2::SetGlobalArmatureList(CStringArray& armatures)
{
    m_armatureList.Copy(armatures);
}

void CJozNetHeating2::SetGlobalArmatures(const CNode* armatures)
{
    // The new copy is built before reset deletes the old one, so passing in the node this object
    // already holds works too.
    m_armatures.reset(armatures ? new CNode(*armatures) : nullptr);
}

void CJozNetHeating2::SetValveNames(const CString& valve, const CString& returnFitting)
{
    m_valve = valve;
    m_returnFitting = returnFitting;
}

void CJozNetHeating2::SetRiserValveSettings(const CString& strv, const CString& strvSettings)
{
    m_strv = strv;
    m_strvSettings = strvSettings;
}

int CJozNetHeating2::AskOldValves()
{
    return 1;
}

void CJozNetHeating2::SetSupplyTemperatures(const CString& handle, double flow, double returnFlow)
{
    const CString key = EntityKey(handle);
    if (!key.IsEmpty()) m_temperatures[key] = {flow, returnFlow};
}

void CJozNetHeating2::SetConsumerValveSettings(const CString& handle, const CString* valve, const CString* returnFitting)
{
    const CString key = EntityKey(handle);
    if (key.IsEmpty()) return;
    // Both fittings are overwritten on each call: a null text removes one kept by an earlier call.
    ConsumerValves& v = m_consumerValves[key];
    v.valve = valve ? std::optional<CString>(*valve) : std::nullopt;
    v.returnFitting = returnFitting ? std::optional<CString>(*returnFitting) : std::nullopt;
}

BOOL CJozNetHeating2::EditSettings(CArrayEx<CString>&)
{
    return FALSE;
}

BOOL CJozNetHeating2::EditArmature(CString&, int)
{
    return FALSE;
}

int CJozNetHeating2::GetRadiatorData(const CString& handle, SG::tRadiatorData& record, unsigned char* blockA,
                                     unsigned char* blockB, CString& connectionSystem)
{
    const CString key = EntityKey(handle);
    if (key.IsEmpty()) return 0;
    // Despite its name, the method takes data in from the caller. The copy starts as zeros and
    // replaces the entity's earlier one whole, so a block left out this time does not keep its old
    // bytes.
    RadiatorCopy copy;
    // The array's size sets the length, so the caller's record must span at least
    // kRadiatorDataSize bytes; the blocks likewise need their full sizes.
    std::memcpy(copy.record.data(), &record, copy.record.size());
    if (blockA) std::memcpy(copy.blockA.data(), blockA, copy.blockA.size());
    if (blockB) std::memcpy(copy.blockB.data(), blockB, copy.blockB.size());
    copy.connectionSystem = connectionSystem;
    m_radiators[key] = std::move(copy);
    return 1;
}

int CJozNetHeating2::LoadRadiatorData(const CString& handle, SG::tRadiatorData& record, unsigned char* blockA,
                                      unsigned char* blockB, CString& connectionSystem)
{
    const auto it = m_radiators.find(EntityKey(handle));
    // On 0 the record, blocks and text stay as the caller passed them.
    if (it == m_radiators.end()) return 0;
    std::memcpy(&record, it->second.record.data(), it->second.record.size());
    if (blockA) std::memcpy(blockA, it->second.blockA.data(), it->second.blockA.size());
    if (blockB) std::memcpy(blockB, it->second.blockB.data(), it->second.blockB.size());
    connectionSystem = it->second.connectionSystem;
    return 1;
}

void CJozNetHeating2::SetStationHeatingData(const CString& handle, const SG::tFHManifoldData& data)
{
    const CString key = EntityKey(handle);
    if (key.IsEmpty()) return;
    auto& bytes = m_manifolds[key];
    std::memcpy(bytes.data(), &data, bytes.size());
}

int CJozNetHeating2::GetManifoldData(const CString& handle, SG::tFHManifoldData& data)
{
    const auto it = m_manifolds.find(EntityKey(handle));
    if (it == m_manifolds.end()) return 0;
    std::memcpy(&data, it->second.data(), it->second.size());
    return 1;
}

const CJozNetHeating2::SupplyTemperatures* CJozNetHeating2::SupplyTemperaturesOf(const CString& handle) const
{
    const auto it = m_temperatures.find(EntityKey(handle));
    return it == m_temperatures.end() ? nullptr : &it->second;
}

const CJozNetHeating2::ConsumerValves* CJozNetHeating2::ConsumerValvesOf(const CString& handle) const
{
    const auto it = m_consumerValves.find(EntityKey(handle));
    return it == m_consumerValves.end() ? nullptr : &it->second;
}

void CJozNetHeating2::ClearArmatureSettings()
{
    m_armatureList.RemoveAll();
    m_armatures.reset();
    m_valve.Empty();
    m_returnFitting.Empty();
    m_strv.Empty();
    m_strvSettings.Empty();
    // Supply temperatures, radiator copies and manifold records are not armature settings and
    // survive this reset.
    m_consumerValves.clear();
}
