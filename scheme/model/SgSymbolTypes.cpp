/*
 * Sorts CAD block names into symbol types and net masks. One dictionary, built from a fixed table
 * on first use, serves both lookups: the type comes from the table or, for a new name, from its
 * prefix, and the mask is then worked out from the type and, for type 0, from the name's prefix.
 * Results are kept in maps, and the latest ones also in small rings that are searched first. The
 * name list is read from the table itself, so names added by lookups do not show in it.
 */
#include "scheme/model/SgSymbolTypes.h"

#include <initializer_list>
#include <unordered_map>

namespace SG {
namespace {

struct tTypeRow {
    ESymbolType type;
    std::initializer_list<const char*> names;
};

// The initial dictionary, grouped by type.
const tTypeRow kInitialTypes[] = {
    {eSymOutletOrTee, {"S_461", "S_461a", "EN806_461", "S_479", "EN806_6_4_12_1", "S_Auslaufventil_2LU",
                       "S_Auslaufventil_Sicherung_2LU"}},
    {eSymPipeRunStart, {"PipeRunStart"}},
    {eSymPipeRunEnd, {"PipeRunEnd"}},
    {eSymWaterHeater, {"WWB_Direkt", "WWB_Indirekt", "EN806_WWB_Direkt", "EN806_WWB_Indirekt"}},
    {eSymInstantHeater, {"X_DWH_V", "S_87", "EN806_87"}},
    {eSymWaterMeter, {"WZ", "S_WWZ", "S_4102", "S_Wasserzaehler_CHE", "EN806_6_10_8"}},
    {eSymHouseConnection, {"HouseConnection", "EN806_HouseConnection"}},
    {eSymControlValve, {"S_460", "S_CONTROLVALVE_STAT", "S_CONTROLVALVE_THST"}},
    {eSymFreeFlowValve, {"S_VALVE_FREEFLOW_UP"}},
    {eSymS76, {"S_76", "S_77", "S_77_HP", "S_771"}},
    {eSymMainManifold, {"S_MainManifold", "H_MainManifold"}},
    {eSymStoreyManifold, {"S_45_Manifold_WZ_K_W", "S_45_Manifold_WZ_K", "S_45_Manifold_WZ_W", "S_45_Manifold",
                          "W3_Manifold_WZ_K_W", "W3_Manifold_WZ_K", "W3_Manifold_WZ_W", "W3_45_Manifold"}},
    {eSymOutlet5LU, {"S_Auslaufventil_5LU", "S_Auslaufventil_Sicherung_5LU"}},
    {eSymFreshWaterStation, {"X_TEZ_FWS_HS_V", "X_TE_FWS_HS_V", "HS_TEZ_FWS", "HS_TE_FWS"}},
    {eSymMultiWaterCounter, {"MultiWaterCounter"}},
    {eSymPotableConsumer, {"S_PotableWaterConsumer"}},
    {eSymPipeRunManifold, {"S_PipeRunManifold"}},
    {eSymDecentralHeater, {"SVGW_TEKomponente_dezentral"}},
    {eSymS98, {"S_98"}},
    {eSymS28, {"S_28"}},
    {eSymBV, {"S_BV"}},
    {eSymHeatGenerator, {"X_WP_V", "X_KESSELKomponente_V", "X_Pelletkessel_Puffer_Solar", "X_Therme_Puffer_Solar"}},
    {eSymH1105, {"H_1105"}},
    {eSymHeatExchanger, {"H_WTe"}},
    {eSymHeatMeter, {"H_WMZ"}},
    {eSymHotWaterTank, {"X_TE_SIB_V", "X_TEZ_SIB_V", "X_TEZ_SSIB_V"}},
    {eSymFHManifold, {"FHManifold"}},
    {eSymH11, {"H_11"}},
    {eSymShutOffValve, {"G_AH", "G_AH_TAE", "G_AH_FED", "G_AEH_FED", "S_VALVE", "H_701"}},
    {eSymPump, {"H_PUMPE", "H_PUMP2", "H_1320"}},
    {eSymExpansionVessel, {"H_MAG2"}},
    {eSymManometer, {"H_Manometer1"}},
    {eSymFillValve, {"H_Valve_Fill"}},
    {eSymCapValve, {"H_Valve_Cap"}},
    {eSymSafetyValve, {"H_SafetyValve_Corner"}},
    {eSymFlatStation, {"WoSt"}},
    {eSymBufferTank, {"H_PUFFERSPEICHER"}},
    {eSymSmallHeater, {"X_UWH_V", "X_KWH_V"}},
    {eSymGasMeter, {"GasMeter", "G_GZE", "G_GZZ", "X_GZE_AEH", "X_GZE_AEHTAE", "X_GZE_AEHGS", "X_GZZ_AEH",
                    "X_GZZ_AEHTAE", "X_GZZ_AEHGS", "X_GZZ_AEHDRGGS"}},
    {eSymGasMainShutOff, {"G_HAE", "X_HAE_DRG_GS_H", "X_HAE_GS_DRG_H", "X_HAE_DRGGS_H", "X_HAE_GS_H",
                          "X_HAE_DRG_GS_V", "X_HAE_GS_DRG_V", "X_HAE_DRGGS_V", "X_HAE_GS_V", "X_HAE_DRG_H",
                          "X_HAE_DRG_V", "G_HAE_TRF", "X_FLUE_HAE_GDR_GS", "X_FLUE_HAE_GS"}},
    {eSymMultiGasMeter, {"MultiGasMeter"}},
    {eSymGasFlowMonitor, {"G_GS", "G_AH_GS", "G_AEH_GS", "G_AEH1_GS"}},
    {eSymGasPressureRegulator, {"G_DRG", "G_DRG_GS"}},
    {eSymOutsideBuilding, {"OutsideBuilding"}},
    {eSymGasLA, {"G_LA"}},
    {eSymLiquidGasTank, {"G_FLUEBEH1_TRF", "G_FLUEBEH2_TRF", "G_FLUEFLABEH1_TRF", "G_FLUEFLABEH2_TRF"}},
};

// The module-wide dictionary; it grows by every name looked up outside it.
class CSymbolDictionary {
public:
    // Built on the first call, so the table is loaded once. Even a plain lookup can write to the
    // maps and the recent slots, and no lock guards them, so calls must not overlap between
    // threads.
    static CSymbolDictionary& Instance()
    {
        static CSymbolDictionary dictionary;
        return dictionary;
    }

    // Looks in the recent slots, then in the map, then at the prefix. The empty name has to be
    // answered first, because an unused slot holds an empty name and would match it.
    ESymbolType Type(const CString& name)
    {
        if (name.IsEmpty()) return eSymOutletOrTee;
        // A scheme read asks for a few names over and over: the last ones
        // answer without hashing. A name's type never changes once known,
        // so an entry cannot go stale.
        for (const tRecent& r : m_recent)
            if (r.name == name) return r.type;
        ESymbolType type = eSymOutletOrTee;
        if (const auto it = m_types.find(name); it != m_types.end()) {
            type = it->second;
        } else {
            // The count given to Left has to equal the length of the prefix, 9 for ConnType_ and 8
            // for Radiator, or the comparison can never hold. A name with none of these prefixes
            // keeps type 0 and is entered too, so a later search finds it in the map.
            if (name.Left(9) == "ConnType_") type = eSymConnType;
            else if (name.Left(8) == "Radiator") type = eSymRadiator;
            else if (name.Left(6) == "TPeace") type = eSymOther;
            m_types.emplace(name, type);
        }
        // Reached only when the slots had no match, so a name never sits in two of them. They are
        // filled in turn, 0, 1, 2, 3 and then 0 again, so the fifth new name replaces the first
        // one, however often that was asked for.
        m_recent[m_nextRecent] = {name, type};
        m_nextRecent = (m_nextRecent + 1) % RecentCount;
        return type;
    }

    unsigned int Mask(const CString& name)
    {
        // An empty name belongs to no net, although its type alone would lead to 112.
        if (name.IsEmpty()) return 0;
        // A drawing asks for the nets of a few names over and over, as the
        // scheme read asks for their types: the last ones answer first.
        for (const tRecentMask& r : m_recentMasks)
            if (r.name == name) return r.mask;
        unsigned int mask = 0;
        if (const auto it = m_masks.find(name); it != m_masks.end()) {
            mask = it->second;
        } else {
            // Going through Type also enters an unknown name in the type map and the type slots.
            mask = MaskOfType(Type(name), name);
            m_masks.emplace(name, mask);
        }
        m_recentMasks[m_nextRecentMask] = {name, mask};
        m_nextRecentMask = (m_nextRecentMask + 1) % RecentCount;
        return mask;
    }

private:
    // An existing entry is kept by emplace, so a name listed in two rows would have the type of
    // the earlier row.
    CSymbolDictionary()
    {
        m_types.reserve(256);
        for (const tTypeRow& row : kInitialTypes)
            for (const char* name : row.names) m_types.emplace(CString(name), row.type);
    }

    // A mask joins net bits: 72 is 8 and 64, 48 is 16 and 32, 3 is 1 and 2. A type without a case
    // of its own, such as the pipe run start, gets 0.
    static unsigned int MaskOfType(ESymbolType type, const CString& name)
    {
        switch (type) {
        case eSymOutletOrTee:
            // Type 0 does not tell the net, so the prefix of the block name decides. EN806_461
            // gives 16, while a name such as X_NEW matches none of the prefixes and gets 112,
            // which is 16, 32 and 64 together.
            if (name.Left(2) == "S_" || name.Left(6) == "EN806_") return 16;
            if (name.Left(2) == "H_") return 32;
            if (name.Left(2) == "G_") return 64;
            return 112;
        case eSymWaterHeater:
        case eSymHouseConnection:
        case eSymDecentralHeater: return 8;
        case eSymInstantHeater:
        case eSymGasLA: return 64;
        case eSymWaterMeter:
        case eSymConnType:
        case eSymHeatMeter:
        case eSymPump:
        case eSymManometer:
        case eSymGasMeter:
        case eSymGasMainShutOff:
        case eSymLiquidGasTank: return 1;
        case eSymControlValve:
        case eSymFreeFlowValve:
        case eSymShutOffValve:
        case eSymFillValve:
        case eSymCapValve:
        case eSymSafetyValve:
        case eSymGasFlowMonitor:
        case eSymGasPressureRegulator: return 3;
        case eSymS76:
        case eSymStoreyManifold:
        case eSymOutlet5LU:
        case eSymPotableConsumer: return 16;
        case eSymFreshWaterStation:
        case eSymRadiator:
        case eSymH1105:
        case eSymHeatExchanger:
        case eSymFHManifold:
        case eSymH11: return 32;
        case eSymHeatGenerator:
        case eSymSmallHeater: return 72;
        case eSymFlatStation: return 48;
        default: return 0;
        }
    }

    struct tRecent {
        CString name; // empty: unused
        ESymbolType type = eSymOutletOrTee;
    };
    static constexpr size_t RecentCount = 4;

    std::unordered_map<CString, ESymbolType> m_types;
    tRecent m_recent[RecentCount];
    size_t m_nextRecent = 0;
    std::unordered_map<CString, unsigned int> m_masks;
    struct tRecentMask {
        CString name; // empty: unused
        unsigned int mask = 0;
    };
    tRecentMask m_recentMasks[RecentCount];
    size_t m_nextRecentMask = 0;
};

} // namespace

ESymbolType GetSymbolType(const CString& blockName) { return CSymbolDictionary::Instance().Type(blockName); }

unsigned int GetSymbolNetMask(const CString& blockName) { return CSymbolDictionary::Instance().Mask(blockName); }

std::vector<CString> GetDictionaryNames()
{
    std::vector<CString> names;
    for (const tTypeRow& row : kInitialTypes)
        for (const char* name : row.names) names.emplace_back(name);
    return names;
}

// The mixed pair counts in either order; a water heater and an instant heater, for example, are
// not compatible.
BOOL IsCompatibleSymbolType(int a, int b)
{
    if (a == b) return TRUE;
    return ((a == eSymInstantHeater && b == eSymFreshWaterStation) || (a == eSymFreshWaterStation && b == eSymInstantHeater))
               ? TRUE
               : FALSE;
}

} // namespace SG
