#pragma once
// The plug-in libraries as the program loads them (by file, through their
// one export, the net objects published first), and a project with a
// net's scheme written by the test's own copy of the code base.

#include "netmodules/tests/NetTestProject.h"

#include "platform/mfc/CString.h"
#include "platform/namedptr/NamedPointers.h"
#include "platform/netobjects/NetObjects.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "scheme/model/SgSymbol.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <dlfcn.h>

#include <map>

struct PluginRow {
    const char* file;
    int netType;
    UINT moduleId;
    const char* key;
    const char* itemText;
};

inline const PluginRow kPlugins[] = {
    {"netheating.so", SG::eNetHeating, 800, "netheating", "Heizung\nRohrnetzberechnung"},
    {"netdrinkwater.so", SG::eNetDrinkingWater, 816, "netdrinkwater", "Trinkwasser\nRohrnetzberechnung"},
    {"netgas.so", SG::eNetGas, 848, "netgas", "Gas\nRohrnetzberechnung"},
    {"netwastewater.so", SG::eNetWasteWater, 832, "netwastewater", "Abwasser\nRohrnetzberechnung"},
};

using ModuleExport = CKivExtensionModule* (*)();

inline CString PluginPath(const char* file) { return CString(NETMODULES_PLUGIN_DIR) + "/" + file; }

// The CAD-side net modules publish their objects before the program loads
// the plug-ins.
inline void PublishNetObjects()
{
    static const bool published = [] {
        NamedObjectRegister("JOZNETHEATING2_PTR", &HeatingNetObject());
        NamedObjectRegister("JOZNETDRINKWATER_PTR", &DrinkingWaterNetObject());
        NamedObjectRegister("JOZNETGAS_PTR", &GasNetObject());
        NamedObjectRegister("JOZNETWASTEWATER_PTR", &WasteWaterNetObject());
        return true;
    }();
    (void)published;
}

// The libraries are loaded once per process, as the program does.
inline void* PluginHandle(const PluginRow& row)
{
    static std::map<CString, void*> handles;
    PublishNetObjects();
    auto [it, added] = handles.emplace(row.file, nullptr);
    if (added) it->second = dlopen(PluginPath(row.file).ToUtf8().c_str(), RTLD_NOW | RTLD_LOCAL);
    return it->second;
}

inline CKivExtensionModule* LoadModule(const PluginRow& row)
{
    void* handle = PluginHandle(row);
    if (!handle) {
        ADD_FAILURE() << dlerror();
        return nullptr;
    }
    auto entry = reinterpret_cast<ModuleExport>(dlsym(handle, "hvacdeskFunc10"));
    return entry ? entry() : nullptr;
}

// A project written by this test's own copy of the code base, with the
// net's scheme (settings, a storey record, one symbol) in its extensions.
inline QByteArray WriteNetProject(int netType, bool withSettings, CString& schemeText)
{
    NetTestProject p(netType);
    p.BuildStandard();
    CSgFiler& scheme = NetModules::SchemeDocument();
    if (withSettings) {
        scheme.Settings.MaterialList = "Benutzerdefiniert#Gas#Benutzerdefiniert#Stahl";
        scheme.Settings.CatId = "KAT7";
        scheme.Settings.CatManufacturer = "Hersteller";
        scheme.Settings.MatIndStarr = 3;
        scheme.Settings.MatIndFlex = 4;
        scheme.Settings.ModuleConfig = "cfg:1";
    }
    p.Zeq().GetStorey(1).LayerKey = "OG";
    SG::tSymbol& symbol = scheme.GetSymbol(SG::tSymbolPos(1, 0, SG::eSideRight, 4));
    symbol.BlockName = "S_98";
    scheme.WriteToString(schemeText, false);
    QByteArray data;
    EXPECT_TRUE(p.prj->WriteToData(data));
    return data;
}

