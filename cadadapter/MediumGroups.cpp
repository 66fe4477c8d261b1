#include "cadadapter/MediumGroups.h"

#include "cadadapter/AdapterModule.h"
#include "cadadapter/NetModuleBinding.h"
#include "platform/netkit/CMediumGroups.h"

#include <initializer_list>

namespace {

struct Attribute {
    const char* abbreviation;
    const char* displayName; // German source text
    const char* lineCodes;
};

struct Group {
    const char* key;
    const char* displayName; // German source text
    const char* trade;
    std::initializer_list<Attribute> attributes;
};

struct NetGroups {
    NetModule net;
    std::initializer_list<Group> groups;
};

const std::initializer_list<NetGroups> kNets = {
    {NetModule::Heat,
     {{"MG_HE", "Rererudu Heizung", "H", {{"VL", "Vorlauf", "VL;VLHK"}, {"RL", "Rücklauf", "RL;RLHK"}}},
      {"MG_KA", "Rererudu Kälte", "K",
       {{"VK", "Kälte Vorlauf", "VLK;VLHK"}, {"RK", "Kälte Rücklauf", "RLK;RLHK"}}}}},
    {NetModule::Water,
     {{"MG_TW", "Rererudu Trinkwasser", "S",
       {{"KW", "Kaltwasser", "TWK;TWKE;TWE;TWKR;TRW;FEL"},
        {"WW", "Warmwasser", "TWW"},
        {"MW", "Mischwasser", "TWM"},
        {"RW", "Ringleitung", "TWR"},
        {"ZK", "Zirkulation", "TWZ;TWZK"}}}}},
    {NetModule::Drain,
     {{"MG_AW", "Rererudu Abwasser", "S",
       {{"SW", "Ab-/Regenwasser", "SW;SWG;RW;RWG;RWN;MAW;DRL"}, {"SWL", "SW-Lüftung", "SWL"}}}}},
    {NetModule::Duct,
     {{"MG_KN", "Rererudu Luftkanal", "L",
       {{"L", "Luftkanal", "ZU1;ZU2;ZU3"},
        {"ZUL", "Zuluft", "ZUL"},
        {"ABL", "Abluft", "ABL"},
        {"UML", "Umluft", "UML"},
        {"FOL", "Fortluft", "FOL"},
        {"AUL", "Aussenluft", "AUL"}}}}},
    {NetModule::Gas, {{"MG_GAS", "Rererudu Gas", "G", {{"G", "Gasleitung", "GAS"}}}}},
    {NetModule::Fire, {{"MG_SPR", "Rererudu Sprinkler", "B", {{"B", "Sprinklerleitung", "SPR;FEL"}}}}},
};

void RegisterGroup(CMediumGroups& registry, const Group& group)
{
    CString key(group.key);
    if (registry.FindGroup(key, CString(), CString()) != 0) return;
    registry.AddGroup(key, AdapterModule::Translate(CString(group.displayName)), CString(group.trade));
    for (const Attribute& a : group.attributes)
        registry.AddAttribute(key, CString(a.abbreviation), AdapterModule::Translate(CString(a.displayName)),
                              CString(a.lineCodes));
}

} // namespace

void RegisterMediumGroups()
{
    CMediumGroups& registry = CMediumGroups::GetInstance();
    for (const NetGroups& net : kNets) {
        if (!BindNetModule(NetBinding(net.net), NetModuleStem(net.net), NetModuleNetId(net.net))) continue;
        for (const Group& group : net.groups) RegisterGroup(registry, group);
    }
}

void RemoveMediumGroups()
{
    CMediumGroups& registry = CMediumGroups::GetInstance();
    for (const NetGroups& net : kNets) {
        // Someone else may own an air-duct group while our module is absent.
        if (net.net == NetModule::Duct && NetBinding(net.net).netId == 0) continue;
        for (const Group& group : net.groups) registry.RemoveGroup(CString(group.key));
    }
}
