// A net's product catalogues, and the hand-over to the 3D modules: refused
// without exactly one element, each call telling that a module is missing,
// bound once the module is loaded, and an export that is missing.
#include "cadadapter/tests/AdapterFixture.h"

#include "platform/basekitext/tvkCatalogManager.h"
#include "platform/netkit/CadInterfaceHooks.h"
#include "platform/netkit/tvkCatalogEntry.h"

#include <dlfcn.h>

#include <vector>

namespace {

using Catalogues = AdapterTest;

// Builds the smallest catalogue tree the tests need. The Data leaf is named TEC_TW whatever the
// categories are, so only catalogues of that category have data to find under their own name.
CNode Catalog(const char* id, const char* categories, std::initializer_list<std::pair<const char*, const char*>> info)
{
    CNode root("Catalog");
    root.AddLeaf("ID", id);
    root.AddLeaf("DisplayName", CString("Katalog ") + id);
    root.AddLeaf("Categories", categories);
    CNode* infoNode = root.AddChild("Info");
    for (const auto& [key, value] : info) infoNode->AddLeaf(key, value);
    root.AddChild("Data")->AddLeaf("TEC_TW", CString("Daten ") + id);
    return root;
}

std::vector<tvkCatalogEntry> Entries(const CList<tvkCatalogEntry>& list)
{
    std::vector<tvkCatalogEntry> out;
    // GetNext returns the current entry and moves pos on, and the loop ends when pos becomes null.
    for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
    return out;
}

class CataloguesTest : public Catalogues {
protected:
    void SetUp() override
    {
        Catalogues::SetUp();
        // The catalogue manager is a singleton, so it is released first to start from an empty
        // registry. Of the three catalogues, TW1 has a TecFile leaf, TW2 has none, and HZ1 belongs
        // to another category.
        tvkCatalogManager::release();
        CString fault;
        tvkCatalogManager* manager = tvkCatalogManager::getInstance();
        ASSERT_TRUE(manager->registerCatalog(Catalog("TW1", "TEC_TW", {{"TecFile_TW", "tw1.tec:Zusatz"}}), "/k/tw1/",
                                             fault));
        ASSERT_TRUE(manager->registerCatalog(Catalog("TW2", "TEC_TW", {}), "/k/tw2/", fault));
        ASSERT_TRUE(manager->registerCatalog(Catalog("HZ1", "TEC_HZ", {{"TecFile_HZ", "hz.tec"}}), "/k/hz/", fault));
    }
    void TearDown() override
    {
        // Released here too, so that the catalogues do not reach tests of other fixtures.
        tvkCatalogManager::release();
        Catalogues::TearDown();
    }
};

TEST_F(CataloguesTest, NetCataloguesCarryTheLeafOnlyWhereItIs)
{
    CList<tvkCatalogEntry> list;
    tvkCatalogEntry kept;
    kept.id = "VORHER";
    // An entry put in beforehand shows that the call appends to the list and does not clear it.
    list.AddTail(kept);
    cad->GetNetCatalogues(list, 2, true);
    const std::vector<tvkCatalogEntry> entries = Entries(list);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].id, CString("VORHER")) << "entries already there stay";
    EXPECT_EQ(entries[1].id, CString("TW1"));
    EXPECT_EQ(entries[1].displayName, CString("Katalog TW1"));
    EXPECT_EQ(entries[1].data, CString("Daten TW1"));
    EXPECT_EQ(entries[1].rootPath, CString("/k/tw1/"));
    // The leaf holds "tw1.tec:Zusatz", and only the part before the colon is returned.
    EXPECT_EQ(entries[1].leafValue, CString("tw1.tec"));
    EXPECT_EQ(entries[2].id, CString("TW2"));
    EXPECT_EQ(entries[2].rootPath, CString()) << "no leaf: no root path either";
    EXPECT_EQ(entries[2].leafValue, CString());

    CList<tvkCatalogEntry> unloaded;
    cad->GetNetCatalogues(unloaded, 2, false);
    ASSERT_EQ(unloaded.GetCount(), 2);
    EXPECT_EQ(unloaded.GetHead().data, CString()) << "data only when asked to load";

    // Nets 1 and 7 share the TEC_HZ category and find the same catalogue. Nets 6, 5 and 0 find
    // none of the three registered ones and leave the list empty.
    const struct {
        int net;
        std::vector<const char*> ids;
    } nets[] = {{1, {"HZ1"}}, {7, {"HZ1"}}, {6, {}}, {5, {}}, {0, {}}};
    for (const auto& n : nets) {
        CList<tvkCatalogEntry> found;
        cad->GetNetCatalogues(found, n.net, false);
        const std::vector<tvkCatalogEntry> got = Entries(found);
        ASSERT_EQ(got.size(), n.ids.size()) << n.net;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].id, CString(n.ids[i])) << n.net;
    }
    CList<tvkCatalogEntry> noLeaf;
    // HZ1 does have a TecFile leaf, but without a leaf name to look for the root path stays empty.
    cad->GetCatalogues(noLeaf, u"TEC_HZ", false, nullptr);
    ASSERT_EQ(noLeaf.GetCount(), 1);
    EXPECT_EQ(noLeaf.GetHead().rootPath, CString());
}

// Records what the interface shows to the user. The members are static, so the hook lambdas can
// write to them without capturing anything.
struct Shown {
    static inline std::vector<CString> texts;
    static inline int waits = 0;
};

class Update3d : public Catalogues {
protected:
    void SetUp() override
    {
        Catalogues::SetUp();
        Shown::texts.clear();
        Shown::waits = 0;
        CadInterfaceHooks::Get().messageBox = [](const CString& text) { Shown::texts.push_back(text); };
        CadInterfaceHooks::Get().beginWaitCursor = [] { ++Shown::waits; };
        // Begin adds 1 and end adds 100, so a single balanced pair gives 101. A missing end would
        // leave 1, and a missing begin 100.
        CadInterfaceHooks::Get().endWaitCursor = [] { Shown::waits += 100; };
    }
    void TearDown() override
    {
        // The hooks are shared by the whole process and are cleared so that later tests do not
        // report into Shown.
        CadInterfaceHooks::Get().messageBox = nullptr;
        CadInterfaceHooks::Get().beginWaitCursor = nullptr;
        CadInterfaceHooks::Get().endWaitCursor = nullptr;
        Catalogues::TearDown();
    }
};

// One test, in this order, as the binding is kept for the life of the process.
TEST_F(Update3d, ModulesAreBoundOnceTheyAreLoaded)
{
    // Stands in for a net element: the pipe module receives its address and counts it up, which
    // shows that the pointer arrived unchanged.
    int counter = 0;
    CPtrArray none;
    CPtrArray two;
    two.Add(&counter);
    two.Add(&counter);
    EXPECT_FALSE(cad->UpdatePipes3D(none));
    EXPECT_FALSE(cad->UpdatePipes3D(two));
    EXPECT_FALSE(cad->UpdateDucts3D(none));
    EXPECT_TRUE(Shown::texts.empty()) << "not looked for without exactly one element";

    CPtrArray one;
    one.Add(&counter);
    EXPECT_FALSE(cad->UpdatePipes3D(one));
    // Asked twice on purpose. The message appears again, and the failed lookup is not remembered,
    // so a module loaded later can still be found.
    EXPECT_FALSE(cad->UpdatePipes3D(one));
    EXPECT_FALSE(cad->UpdateDucts3D(one));
    EXPECT_EQ(Shown::texts, (std::vector<CString>{"3D-Pipe-Module is not available!",
                                                  "3D-Pipe-Module is not available!",
                                                  "3D-Luftkanal-Module is not available!"}));
    EXPECT_EQ(counter, 0);
    // The wait cursor is not touched while the module is missing.
    EXPECT_EQ(Shown::waits, 0);

    const std::string folder = RERERUDU_TEST_MODULE_DIR;
    // Loaded directly and not through the CAD host, as the adapter only looks for modules that are
    // already in the process.
    void* pipes = dlopen((folder + "/libpipe3dui.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    void* ducts = dlopen((folder + "/libduct3dui.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(pipes, nullptr) << dlerror();
    ASSERT_NE(ducts, nullptr) << dlerror();
    // Drops the messages of the first part, so the comparison below sees only those about the
    // missing export.
    Shown::texts.clear();
    EXPECT_TRUE(cad->UpdatePipes3D(one));
    EXPECT_EQ(counter, 1) << "the module received the element";
    EXPECT_EQ(Shown::waits, 101) << "under the wait cursor";
    EXPECT_TRUE(cad->UpdatePipes3D(one));
    EXPECT_EQ(counter, 2);
    // The duct module is now found but lacks the export. As with a missing module, every call says
    // so again and returns false.
    EXPECT_FALSE(cad->UpdateDucts3D(one));
    EXPECT_FALSE(cad->UpdateDucts3D(one));
    EXPECT_EQ(Shown::texts, (std::vector<CString>{"3D-Pipe-Module export function \"updateDucts\" not found!",
                                                  "3D-Pipe-Module export function \"updateDucts\" not found!"}));
    // A null pointer still counts as one element, so the call passes the count check and reaches
    // the module, which answers false.
    CPtrArray nullElement;
    nullElement.Add(nullptr);
    EXPECT_FALSE(cad->UpdatePipes3D(nullElement)) << "the module's own answer";
    // Kept loaded: the adapter holds the bound pointer for the process's life.
}

} // namespace
