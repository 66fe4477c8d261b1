// The shell's own dialogs in the real main window, offscreen: the template
// chooser of a new project.
#include "HvacdeskWindowFixture.h"

#include "app/CVorlagenDlg.h"
#include "platform/mfc/win/CListBox.h"
#include "platform/mfc/win/UiScript.h"
#include "platform/mfc/win/WndRecord.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "platform/projectcore/CAllgProdaten.h"

#include "../PrintCString.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class ShellDialogsTest : public HvacdeskWindowTest {
protected:
    void SetUp() override
    {
        HvacdeskWindowTest::SetUp();
        CVorlagenDlg::ResetFirstUse();
    }
    QString templates() const { return root + "User-Standards/Templates/"; }
    void writeTemplate(const char* fileName, const char* projectName, const char* building)
    {
        ASSERT_TRUE(QDir().mkpath(templates()));
        CProjekt prj;
        prj.getAllgProdaten()->m_adressen[CAllgProdaten::ADR_PROJEKT].name = projectName;
        CProElement* b = prj.CreateProElement(PRO_GEBAEUDE);
        b->SetName(building);
        prj.getGebaeudeRootItem()->AddChild(b);
        ASSERT_TRUE(prj.WriteToFile(CString(templates() + fileName)));
    }
    // Runs `act` on the chooser once it is shown (checked between events,
    // so the command that opens it goes on meanwhile).
    void whenChooserShown(std::function<void(CVorlagenDlg&)> act)
    {
        auto* timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            WndRecord* rec = WndRecord::fromWidget(QApplication::activeModalWidget());
            auto* dlg = rec ? dynamic_cast<CVorlagenDlg*>(rec->wnd) : nullptr;
            if (!dlg || !dlg->GetDlgItem(CVorlagenDlg::IDC_TEMPLATE_LIST)) return;
            timer->stop();
            timer->deleteLater();
            act(*dlg);
        });
        timer->start();
    }
};

TEST_F(ShellDialogsTest, ANewProjectWithoutTemplatesIsEmptyAndAsksNothing)
{
    addBuilding("Altbau");
    doc->SetModifiedFlag(FALSE);
    CUiScriptScope script;
    command(ID_FILE_NEW);
    EXPECT_EQ(firstBuilding(), CString());
    EXPECT_TRUE(script->Boxes().empty());
}

TEST_F(ShellDialogsTest, OneTemplateIsTakenAtOnce)
{
    writeTemplate("Büro.pro", "Bürogebäude", "Haus aus der Vorlage");
    command(ID_FILE_NEW);
    EXPECT_EQ(firstBuilding(), CString("Haus aus der Vorlage"));
    EXPECT_FALSE(doc->IsModified()) << "a project from a template starts unmodified";
    EXPECT_EQ(doc->GetPathName(), CString()) << "the template's file is not the project's";
}

TEST_F(ShellDialogsTest, ThreeTemplatesTakeTheStandardFirstAndThenAsk)
{
    writeTemplate("Altbau.pro", "Altbau", "Haus Altbau");
    writeTemplate("Standard.pro", "Standard", "Haus Standard");
    writeTemplate("Neubau.pro", "Unbenannt", "Haus Neubau");
    command(ID_FILE_NEW);
    EXPECT_EQ(firstBuilding(), CString("Haus Standard")) << "the first use takes the default template";

    std::vector<CString> texts;
    int selected = -2;
    whenChooserShown([&](CVorlagenDlg& dlg) {
        auto* list = dynamic_cast<CListBox*>(dlg.GetDlgItem(CVorlagenDlg::IDC_TEMPLATE_LIST));
        for (int i = 0; i < list->GetCount(); ++i) {
            CString t;
            list->GetText(i, t);
            texts.push_back(t);
        }
        selected = list->GetCurSel();
        CString title;
        dlg.GetWindowText(title);
        texts.push_back(title);
        list->SetCurSel(1);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CVorlagenDlg::IDC_TEMPLATE_LIST, LBN_DBLCLK),
                         reinterpret_cast<LPARAM>(list->m_hWnd));
    });
    command(ID_FILE_NEW);
    EXPECT_EQ(texts, (std::vector<CString>{"Altbau", "Neubau", "Standard", "Vorlage wählen"}));
    EXPECT_EQ(selected, 2) << "the default template is selected";
    EXPECT_EQ(firstBuilding(), CString("Haus Neubau"));
}

TEST_F(ShellDialogsTest, CancellingTheChooserGivesAnEmptyProject)
{
    // Two templates and no default: the first use opens the chooser.
    writeTemplate("Altbau.pro", "Altbau", "Haus Altbau");
    writeTemplate("Neubau.pro", "Neubau", "Haus Neubau");
    addBuilding("Vorher");
    doc->SetModifiedFlag(FALSE);
    int selected = -2;
    whenChooserShown([&](CVorlagenDlg& dlg) {
        auto* list = dynamic_cast<CListBox*>(dlg.GetDlgItem(CVorlagenDlg::IDC_TEMPLATE_LIST));
        selected = list->GetCurSel();
        dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    command(ID_FILE_NEW);
    EXPECT_EQ(selected, -1) << "nothing is selected on the first use without a default";
    EXPECT_EQ(firstBuilding(), CString());
}

} // namespace
