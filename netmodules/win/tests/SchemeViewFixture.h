#pragma once
// The plug-ins' views as the workbench makes them: a loaded plug-in with a
// project of its net's scheme, views made from the project's registrations
// offscreen under a window, and a recorder of the generator's messages.

#include "netmodules/tests/PluginLoading.h"

#include "netmodules/CZeqRnReportExt.h"
#include "platform/basekit/CRegUtil.h"
#include "platform/hostbridge/HostbridgeInterface.h"
#include "platform/mfc/win/CView.h"
#include "platform/mfc/win/DynamicCreation.h"
#include "platform/mfc/win/WaitCursor.h"
#include "platform/mfc/win/WinMessages.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CKivModuleItem.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivMessages.h"
#include "platform/projectcore/ProElementTypes.h"
#include "scheme/model/module/SgMessages.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

// Takes over the generator's window while it lives and records the
// messages of the scheme views; the generator gets its window back after.
class RecordingWindow : public CWnd {
public:
    struct Message {
        UINT id;
        WPARAM wParam;
        SG::tSymbolPos pos; // the first position of WM_SG_SELECT_SYMBOLS
        CString text;       // the scheme text of WM_SG_IMPORT_SCHEME
    };
    RecordingWindow(CWnd& generator) : m_generator(generator)
    {
        m_handle = generator.GetSafeHwnd();
        SubclassWindow(m_handle);
    }
    ~RecordingWindow() override
    {
        UnsubclassWindow();
        m_generator.SubclassWindow(m_handle);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= SgMessages::WM_SG_RELOAD && message <= SgMessages::WM_SG_IMPORT_SCHEME) {
            Message m{message, wParam, {}, {}};
            if (message == SgMessages::WM_SG_SELECT_SYMBOLS && wParam > 0)
                m.pos = *reinterpret_cast<const SG::tSymbolPos*>(lParam);
            if (message == SgMessages::WM_SG_IMPORT_SCHEME) m.text = reinterpret_cast<LPCTSTR>(lParam);
            messages.push_back(m);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int Count(UINT id) const
    {
        int n = 0;
        for (const Message& m : messages) n += m.id == id ? 1 : 0;
        return n;
    }
    std::vector<Message> messages;

private:
    CWnd& m_generator;
    HWND m_handle = nullptr;
};

class OtherPageInfo : public CAusPageInfo {};

inline std::vector<CString> OutputLines()
{
    std::vector<CString> lines;
    for (int i = 0; i < CAusgabePage::GetLineCount(); ++i) lines.push_back(CAusgabePage::GetLine(i)->m_strText);
    return lines;
}

class SchemeViewFixture : public ::testing::TestWithParam<PluginRow> {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        ASSERT_TRUE(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        ASSERT_TRUE(CRegUtil::setRegistryKey("Firma Beispiel", "Test"));
        ASSERT_TRUE(HostbridgeInterface::initHostbridge(TRUE, CString(NETMODULES_PLUGIN_DIR)));
        for (const char* file : CadModules())
            ASSERT_TRUE(HostbridgeInterface::loadCadModule(CString(NETMODULES_PLUGIN_DIR) + "/" + file))
                << file << ": " << HostbridgeInterface::lastError().ToUtf8();
        const QByteArray data = ProjectData();
        prj = std::make_unique<CProjekt>();
        module = LoadModule(GetParam());
        ASSERT_NE(module, nullptr);
        module->InitModule();
        for (const PluginRow* row : Partners()) {
            CKivExtensionModule* partner = LoadModule(*row);
            ASSERT_NE(partner, nullptr);
            partner->InitModule();
            partners.push_back(partner);
        }
        // A project opens on fresh module data, as the program resets it.
        module->ResetData();
        for (CKivExtensionModule* partner : partners) partner->ResetData();
        ASSERT_TRUE(prj->ReadFromData(data, 0)) << prj->GetLastFileError().ToUtf8();
        module->OnProjectUpdate();
        for (CKivExtensionModule* partner : partners) partner->OnProjectUpdate();
        CAusgabePage::DeleteContents();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"Modulbereich", WS_POPUP, CRect(0, 0, 1000, 700), nullptr, 0));
    }
    void TearDown() override
    {
        recorder.reset();
        for (CView* view : views)
            if (IsWindow(view->GetSafeHwnd())) view->DestroyWindow();
        parent.DestroyWindow();
        CAusgabePage::DeleteContents();
        prj.reset();
        HostbridgeInterface::uninitHostbridge();
        CRegUtil::setRegistryKey("", "");
        qunsetenv("XDG_CONFIG_HOME");
    }

    // The CAD-side modules loaded before the plug-in: the scheme module; a
    // test that draws adds the net modules and the adapter.
    virtual std::vector<const char*> CadModules() const { return {"libschemeui.so"}; }
    // The net whose scheme the project holds, and the plug-ins loaded beside the view's.
    virtual int ProjectNet() const { return GetParam().netType; }
    virtual std::vector<const PluginRow*> Partners() const { return {}; }
    virtual QByteArray ProjectData() { return WriteNetProject(ProjectNet(), false, schemeText); }

    const proEleViewParam* Registration(int type) const { return prj->FindViewParam(GetParam().moduleId, type); }
    // The registration's sub-view `index`, made and created as the module area does.
    CView* MakeView(int type, size_t index)
    {
        const proEleViewParam* reg = Registration(type);
        if (!reg || reg->m_subViews.size() <= index) return nullptr;
        auto* view = dynamic_cast<CView*>(AfxCreateObject(reg->m_subViews[index].m_pViewClass));
        if (!view) return nullptr;
        if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 700), &parent, 0, nullptr)) {
            delete view;
            return nullptr;
        }
        views.push_back(view);
        return view;
    }
    // The root's scheme view with the generator's messages recorded; null without a generator.
    CView* MakeRecordedSchemeView()
    {
        CView* view = MakeView(PRO_GEBAEUDE_ROOT, 0);
        CWnd* generator = FirstChild(view);
        if (!generator) return nullptr;
        recorder = std::make_unique<RecordingWindow>(*generator);
        return view;
    }
    static CWnd* FirstChild(CWnd* view) { return view ? view->GetWindow(GW_CHILD) : nullptr; }
    CString RegistryKey() const
    {
        return CString::Formatted("Software\\%s\\%s\\Settings\\%s\\", CRegUtil::getRegCompany(),
                                  CRegUtil::getRegApplikation(), CString(GetParam().key));
    }

    QTemporaryDir config;
    std::unique_ptr<CProjekt> prj;
    CKivExtensionModule* module = nullptr;
    std::vector<CKivExtensionModule*> partners;
    CString schemeText; // the project's scheme, as written
    CWnd parent;
    std::vector<CView*> views;
    std::unique_ptr<RecordingWindow> recorder;
};

