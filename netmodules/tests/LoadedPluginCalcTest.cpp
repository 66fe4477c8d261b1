// The loaded plug-in library's own controller behind its print theme and
// its material export.

#include "HeadlessRoad.h"
#include "ScriptedBoxes.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/projectcore/CDruckThema.h"
#include "platform/projectcore/CKivExtensionModule.h"

#include <dlfcn.h>

using namespace NetModules;
using namespace RoadTest;

namespace {

using ModuleExport = CKivExtensionModule* (*)();

// The plug-in library as the program loads it, by file and its one export;
// closed again when done, so a library this test alone opened unloads.
class PluginLibrary {
public:
    explicit PluginLibrary(const char* file)
        : m_handle(dlopen((CString(NETMODULES_PLUGIN_DIR) + "/" + file).ToUtf8().c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        EXPECT_NE(m_handle, nullptr) << dlerror();
    }
    ~PluginLibrary()
    {
        if (m_handle) dlclose(m_handle);
    }
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    CKivExtensionModule* Module() const
    {
        auto entry = m_handle ? reinterpret_cast<ModuleExport>(dlsym(m_handle, "hvacdeskFunc10")) : nullptr;
        return entry ? entry() : nullptr;
    }

private:
    void* m_handle;
};

const CDruckThema* CalcThemeOf(UINT moduleId)
{
    for (int i = 0; i < CDruckenDlg::GetThemaCount(); ++i) {
        const CDruckThema* root = CDruckenDlg::GetThema(i);
        if (root->m_nModulId == moduleId && root->m_childs.GetSize() > 0) return root->m_childs[0];
    }
    return nullptr;
}

} // namespace

// The loaded plug-in has its controller: the print theme "Calc" draws the
// scheme into the module's own drawing and lets the net object calculate,
// quietly (no title block) unless the module is the current one; the
// material export takes the same road.
TEST_F(HeadlessRoad, LoadedPluginsCalcThemeDrawsAndCalculates)
{
    struct Row {
        const char* file;
        int net;
        bool current; // the plug-in's module is the one the user works in
    };
    const Row rows[] = {
        {"netwastewater.so", SG::eNetWasteWater, false},
        {"netgas.so", SG::eNetGas, true},
        {"netheating.so", SG::eNetHeating, true},
        {"netdrinkwater.so", SG::eNetDrinkingWater, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const QByteArray data = WriteProject(row.net);
        ASSERT_FALSE(data.isEmpty());
        const PluginLibrary library(row.file);
        // The project goes before the library: its extensions are the library's.
        const auto prj = std::make_unique<CProjekt>();
        CKivExtensionModule* module = library.Module();
        ASSERT_NE(module, nullptr);
        module->InitModule();
        ASSERT_TRUE(prj->ReadFromData(data, 0)) << prj->GetLastFileError().ToUtf8();
        module->OnProjectUpdate();
        module->DefinePrintThemes();
        const CDruckThema* calc = CalcThemeOf(module->GetModulId());
        ASSERT_NE(calc, nullptr);
        auto* net = static_cast<CJozRnModuleExports*>(NamedObjectLookup(FindNetByType(row.net)->netObjectName));
        ASSERT_NE(net, nullptr);
        net->ResetResults();
        kivSetCurrentModuleID(row.current ? module->GetModulId() : 0);
        ScriptedBoxes boxes;

        EXPECT_FALSE(calc->Print(0, 0));
        const CString key = FindNetByType(row.net)->moduleKey;
        AcDbDatabase* db = HostbridgeInterface::getDb(key);
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
        EXPECT_GT(ModelSpaceCount(), 0) << "the scheme is drawn";
        EXPECT_GT(net->Messages.GetSize(), 0) << "the net object calculated";
        EXPECT_EQ(AttributeText("GEWERK").IsEmpty(), !row.current);
        EXPECT_TRUE(boxes.Texts().empty());

        EXPECT_TRUE(net->IsCalculated()) << "the smallest scheme calculates";

        // New scheme settings for the net object reset the controller: the
        // drawing is erased and the results are discarded.
        const int drawn = ModelSpaceCount();
        module->OnProjectUpdate();
        EXPECT_LT(ModelSpaceCount(), drawn);
        EXPECT_EQ(net->Messages.GetSize(), 0);

        // The material export then draws and calculates again.
        EXPECT_TRUE(module->ExportMaterials(false));
        EXPECT_TRUE(net->IsCalculated());
        EXPECT_GT(net->Messages.GetSize(), 0);
        EXPECT_GT(ModelSpaceCount(), 0) << "drawn again";
        kivSetCurrentModuleID(0);
    }
}
