// A plug-in for the workbench's end-to-end test and the screenshots: two
// modules that view rooms ("Heizung" with two sub-views, "Trinkwasser"
// with one view), each with an extension on rooms and buildings that
// carries whether the module is switched on, a button in the module
// toolbar, and the flags of the check log, the results and the remarks.
// It is loaded by path from the test's or tool's own folder; the program
// never looks for it.
#include "platform/basekit/Translation.h"
#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CImageList.h"
#include "platform/mfc/win/CView.h"
#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProElex.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/KivGlobalData.h"
#include "platform/projectcore/KivMessages.h"

#include <QImage>

namespace {

// A module view that names itself and the element it shows.
class CTestModuleView : public CView {
public:
    virtual const char* Title() const = 0;
    void OnDraw(CDC* pDC) override
    {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, RGB(255, 255, 255));
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(30, 60, 110));
        CRect line(client.left + 20, client.top + 16, client.right - 20, client.top + 40);
        pDC->DrawText(CString(Title()), &line, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        CProjekt* prj = kivPrj();
        const CProElement* element = prj ? prj->GetPinel(prj->GetCurrentPinel()) : nullptr;
        line.OffsetRect(0, 28);
        pDC->SetTextColor(RGB(60, 60, 60));
        pDC->DrawText(CString("Element: ") + (element ? element->GetName() : CString("-")), &line,
                      DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
};

#define TEST_MODULE_VIEW(Name, title)                               \
    class Name : public CTestModuleView {                           \
        DECLARE_DYNCREATE(Name)                                     \
    public:                                                         \
        const char* Title() const override { return title; }        \
    };                                                              \
    IMPLEMENT_DYNCREATE(Name, CView)

TEST_MODULE_VIEW(CTestRoomDataView, "Heizung: Raumdaten")
TEST_MODULE_VIEW(CTestRadiatorView, "Heizung: Heizkörper")
TEST_MODULE_VIEW(CTestWaterView, "Trinkwasser: Entnahmestellen")

class CTestElex : public CProElex {
public:
    using CProElex::CProElex;
    bool QueryTrueDefault() override { return true; }
};

class CTestViewModule : public CKivExtensionModule {
public:
    CTestViewModule(UINT id, const char* text, const char* key, UINT buttonId)
        : CKivExtensionModule(id), m_key(key), m_nButtonId(buttonId)
    {
        m_strModuleTitle = CString(text).ToQString().section(u'\n', 0, 0);
        m_ModuleItem.m_strText = text;
        m_nModuleFlags = FLAG_BUILDING | FLAG_RESULTS | FLAG_CHECK_LOG | FLAG_REMARKS;
        m_nTabMask = 4; // the building structure
    }
    CTestViewModule* m_pNext = nullptr; // the plug-in's second module, brought in by the first

    void InitModule() override
    {
        CProjekt* prj = kivPrj();
        // A walk may reach the second module once more.
        if (!prj || prj->FindKivModule(m_nModulId) == &m_ModuleItem) return;
        m_ModuleItem.m_pRootElement = prj->getGebaeudeRootItem();
        m_ModuleItem.setIsAktiv(FALSE); // the workbench switches it on
        prj->DefKivModule(&m_ModuleItem);
        if (m_pNext && prj->addModule(m_pNext)) m_pNext->InitModule();
        const CString key = m_key;
        const UINT id = m_nModulId;
        for (int type : {PRO_GEBAEUDE, PRO_RAUM}) prj->DefProElementElex(type, [key, id] { return new CTestElex(key, id); });
        registerViews(*prj);
        addButton();
    }

private:
    void registerViews(CProjekt& prj)
    {
        if (m_pNext) { // "Heizung": sub-views
            proEleViewParam param(m_nModulId, "Heizung", nullptr);
            param.m_bAktivierung = 1;
            prj.DefProElementView(PRO_RAUM, param);
            prj.DefProElementAssistentView(PRO_RAUM, proEleViewParam(m_nModulId, "Raumdaten", RUNTIME_CLASS(CTestRoomDataView)));
            prj.DefProElementAssistentView(PRO_RAUM, proEleViewParam(m_nModulId, "Heizkörper", RUNTIME_CLASS(CTestRadiatorView)));
        } else {
            proEleViewParam param(m_nModulId, "Trinkwasser", RUNTIME_CLASS(CTestWaterView));
            param.m_bAktivierung = 1;
            prj.DefProElementView(PRO_RAUM, param);
        }
    }
    void addButton()
    {
        if (CTranslationModule* texts = CTranslationManager::GetInstance()->FindModule("hvacdesk"))
            texts->SetStringTableText(m_nButtonId, m_strModuleTitle + " berechnen\n" + m_strModuleTitle + " berechnen");
        QImage icon(20, 20, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        for (int y = 4; y < 16; ++y)
            for (int x = 4; x < 16; ++x) icon.setPixelColor(x, y, m_pNext ? QColor(200, 80, 40) : QColor(40, 110, 200));
        m_images.Create(20, 20, ILC_COLOR32, 0, 1);
        m_images.Add(icon);
        KivToolButtonRecord record{&m_images, 0, m_nButtonId, 1};
        if (CWnd* main = kivgd()->pMainWnd) main->SendMessage(WM_KIV_ADD_BUTTON, reinterpret_cast<WPARAM>(&record));
    }

    CString m_key;
    UINT m_nButtonId;
    CImageList m_images;
};

} // namespace

extern "C" __attribute__((visibility("default"))) CKivExtensionModule* hvacdeskFunc10()
{
    static CTestViewModule water(816, "Trinkwasser\nEntnahmestellen der Räume", "testwater", 31502);
    static CTestViewModule heating(800, "Heizung\nHeizlast der Räume", "testheating", 31501);
    heating.m_pNext = &water;
    return &heating;
}
