// The hot-water tank and water-heater dialogs, run modally: values through
// their controls, OK or Cancel, and the record or text after.

#include "platform/mfc/win/CEdit.h"
#include "platform/mfc/win/Screenshot.h"
#include "platform/mfc/win/tests/TestSupport.h"
#include "scheme/editor/CDlgSgHotWaterTank.h"
#include "scheme/editor/CDlgSgWaterHeater.h"
#include "scheme/editor/GeneratorResources.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTimer>

#include <functional>

namespace {

INT_PTR runModal(CDialogExt& dlg, const std::function<void()>& act, bool ok)
{
    QTimer::singleShot(0, [&] {
        act();
        dlg.SendMessage(WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
        if (dlg.m_hWnd && dlg.IsWindowVisible()) dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    return dlg.DoModal();
}

void shot(CWnd& dlg, const char* name)
{
    const QString dir = QDir::currentPath() + "/scheme-dialogs";
    QDir().mkpath(dir);
    EXPECT_TRUE(AfxSaveWindowPng(&dlg, CString(dir + "/" + name + ".png")));
}

} // namespace

class ComponentDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        GeneratorRes::Register();
    }
};

TEST_F(ComponentDialogsTest, TheHotWaterTankTakesBothChoicesOnOkOnly)
{
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Abbrechen");
        SG::tHotWaterTankData record;
        CDlgSgHotWaterTank dlg(&record, nullptr);
        int shownValve = -5, shownPump = -5;
        EXPECT_EQ(runModal(dlg, [&] {
            if (ok) shot(dlg, "4011");
            shownValve = dlg.m_valveList.GetCurSel();
            shownPump = dlg.m_pumpList.GetCurSel();
            dlg.m_valveList.SetCurSel(2);
            dlg.m_pumpList.SetCurSel(0);
        }, ok), ok ? IDOK : IDCANCEL);
        EXPECT_EQ(shownValve, 0);
        EXPECT_EQ(shownPump, 1);
        EXPECT_EQ(record.TankValve, ok ? 2 : 0);
        EXPECT_EQ(record.TankPump, ok ? 0 : 1);
    }
}

TEST_F(ComponentDialogsTest, TheWaterHeaterKeepsLineBreaksAndStartsWithTheCaretAtTheEnd)
{
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Abbrechen");
        CString text("Speicher 300 l");
        CDlgSgWaterHeater dlg(&text, nullptr);
        int start = -1, end = -1;
        EXPECT_EQ(runModal(dlg, [&] {
            if (ok) shot(dlg, "4037");
            static_cast<CEdit*>(dlg.GetDlgItem(CDlgSgWaterHeater::IDC_TEXT))->GetSel(start, end);
            dlg.SetDlgItemText(CDlgSgWaterHeater::IDC_TEXT, CString("Speicher 300 l\r\nindirekt beheizt"));
        }, ok), ok ? IDOK : IDCANCEL);
        EXPECT_EQ(start, 14);
        EXPECT_EQ(end, 14);
        CString expected = ok ? CString("Speicher 300 l\r\nindirekt beheizt") : CString("Speicher 300 l");
        // The line break stays (the edit may give it as CR LF or LF).
        QString got = text.ToQString();
        QString want = expected.ToQString();
        EXPECT_EQ(got.remove(QChar(u'\r')), want.remove(QChar(u'\r')));
        EXPECT_EQ(got.count(QChar(u'\n')), ok ? 1 : 0);
    }
}
