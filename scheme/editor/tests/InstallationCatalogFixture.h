#pragma once
// Installation catalogues for the editor's tests, in memory: a working
// drawing with the module's variable store, catalogues of category "RS_TW"
// in the catalogue manager and their tables in the material manager.
//   "KAT_A"  data "MMD_A": WHA "Wandhängend", VWI "Vorwand", WHA twice (a
//            second text), and the manufacturer "Firma A & Söhne"
//   "KAT_B"  data "MMD_B": BOD "Bodenstehend"
// Each test starts from the module's start state and edition 0.

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/basekit/Node.h"
#include "platform/basekitext/tvkCatalogManager.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/model3d/HmVersion.h"
#include "platform/stocklib/CMatManager.h"
#include "scheme/editor/InstallationTypes.h"
#include "scheme/model/module/SchemeModuleRegistration.h"
#include "scheme/model/module/SchemeUiApp.h"
#include "scheme/model/module/SchemeUiVars.h"

#include <gtest/gtest.h>

#include <vector>

class InstallationCatalogFixture {
public:
    InstallationCatalogFixture()
    {
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        m_savedStore = g_pVarStore;
        g_pVarStore = &store;
        tvkCatalogManager::release();
        CMatManager::DeInitialize();
        InstallationTypes() = tInstallationTypes();
        HmVersion::SetCurrent(0);
        AddCatalog("KAT_A", "Firma A & Söhne", "MMD_A");
        AddCatalog("KAT_B", "Firma B", "MMD_B");
        CMatTable a(CString("DIN1988.Texte"));
        type(a, 0, "WHA", "Wandhängend");
        type(a, 1, "VWI", "Vorwand");
        type(a, 2, "WHA", "Wandhängend, zweiter Text");
        CMatTable b(CString("DIN1988.Texte"));
        type(b, 0, "BOD", "Bodenstehend");
        EXPECT_TRUE(CMatManager::RegisterCatalog(CString("MMD_A"), {a, manufacturer("Firma A & Söhne")}));
        EXPECT_TRUE(CMatManager::RegisterCatalog(CString("MMD_B"), {b, manufacturer("Firma B")}));
        db.setDbmod(0);
    }
    ~InstallationCatalogFixture()
    {
        if (CApp* app = SchemeModuleApp()) app->SetDefaultInstallationCatalogId(CString());
        if (m_ownApp) UnregisterSchemeModule();
        InstallationTypes() = tInstallationTypes();
        CMatManager::DeInitialize();
        tvkCatalogManager::release();
        HmVersion::SetCurrent(0);
        g_pVarStore = m_savedStore;
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }

    // A catalogue of category "RS_TW" with that data name (none: no data).
    static void AddCatalog(const char* id, const char* name, const char* data)
    {
        CNode root("Catalog");
        root.AddLeaf("ID", CString(id));
        root.AddLeaf("DisplayName", CString(name));
        root.AddLeaf("Categories", CString("RS_TW"));
        CNode* leaves = root.AddChild("Data");
        if (data) leaves->AddLeaf("RS_TW", CString(data));
        CString fault;
        EXPECT_NE(tvkCatalogManager::getInstance()->registerCatalog(root, CString("/kataloge/"), fault), nullptr)
            << fault;
    }
    // The module's default installation catalogue (the editions that do not
    // take it from the drawing); the module's application object is made
    // when the test has none.
    CApp& SetDefaultCatalog(const char* id)
    {
        if (!SchemeModuleApp()) {
            RegisterSchemeModule();
            m_ownApp = true;
        }
        SchemeModuleApp()->SetDefaultInstallationCatalogId(CString(id));
        return *SchemeModuleApp();
    }
    CString Var(const char* name) const { return store.getString(CString(name), kVarSaveAsDeclared); }
    void SetVar(const char* name, const char* value) { store.set(CString(name), CString(value), kVarSaveDrawing); }
    static std::vector<CString> List(const CStringArray& texts)
    {
        std::vector<CString> out;
        for (int i = 0; i < texts.GetSize(); ++i) out.push_back(texts[i]);
        return out;
    }

    AcDbDatabase db{true, true};
    TORVEKVARS store;

private:
    static void type(CMatTable& table, int i, const char* code, const char* text)
    {
        const CString key = CString::Formatted(CString("Einbauart%d"), i);
        table.Set(key, 0, CString(text));
        table.Set(key, 1, CString(code));
    }
    static CMatTable manufacturer(const char* name)
    {
        CMatTable t(CString("StringTable"));
        t.Set(CString("HERSTELLERNAME"), 0, CString(name));
        return t;
    }
    TORVEKVARS* m_savedStore = nullptr;
    bool m_ownApp = false;
};
