// The smallest heating scheme built in the generator only through window
// messages (palette drops with the radiator dialog confirmed, a strang
// button click, the reload the plug-in sends after adding a strang, a
// click on a painted line, a storey copied and a strang option changed
// through their menus), then drawn into a fresh drawing, written as
// DXF, audited by the independent reader and read back.

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/ObjectFilters.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"
#include "scheme/drawing/SchemeDrawingRegistration.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/editor/CDlgRadiatorZeq.h"
#include "scheme/editor/CDlgSgCopyStorey.h"
#include "scheme/editor/CDlgSgSection.h"
#include "scheme/editor/CDlgSgStrangOptionsHeating.h"
#include "scheme/editor/CopyDialogLayout.h"
#include "platform/mfc/win/UiScript.h"
#include "scheme/editor/GeneratorDialogs.h"
#include "scheme/editor/GeneratorRowPainter.h"
#include "scheme/editor/tests/GeneratorWindowFixture.h"
#include "scheme/editor/tests/ModalDialogs.h"
#include "platform/mfc/win/tests/ModalWindows.h"
#include "scheme/model/RadiatorRecord.h"
#include "scheme/model/module/SgMessages.h"

#include <QProcess>
#include <QTemporaryDir>

#include <map>

namespace {

using namespace SgMessages;
using Pos = SG::tSymbolPos;
constexpr SG::ESide L = SG::eSideLeft;
constexpr SG::ESide R = SG::eSideRight;

class GeneratorEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureQtApplication();
        RegisterSchemeEditor();
        RegisterSchemeDrawing();
        heating.m_pJozModule = &net;
        db = std::make_unique<AcDbDatabase>(true, true);
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        for (int s = 0; s < scheme.filer.GetStoreyCount(); ++s) {
            SG::tStorey& storey = scheme.filer.GetStorey(s);
            storey.Height = 2750;
            storey.Bodenaufbau = 150;
            storey.Deckendicke = 200;
        }
        ASSERT_TRUE(view.CreateEx(0, nullptr, u"Schemaansicht", WS_POPUP, CRect(0, 0, 1280, 960), nullptr, 0));
    }
    void TearDown() override
    {
        palette.Destroy();
        if (generator && IsWindow(generator->GetSafeHwnd())) generator->DestroyWindow();
        view.DestroyWindow();
        scheme.filer.SetNetType(SG::eNetNone); // the drawing goes while its database lives
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        db.reset();
        UnregisterSchemeDrawing();
        UnregisterSchemeEditor();
    }

    LRESULT DropFromPalette(const char* block, const Pos& pos)
    {
        const int source = palette.Button(generator, block);
        CSgSymbolButton* cell = generator->GetButtonOfPos(pos);
        EXPECT_NE(cell, nullptr) << block;
        if (!cell) return 0;
        return generator->SendMessage(WM_SG_DROP_SYMBOL,
                                      DropIds(static_cast<unsigned>(cell->GetDlgCtrlID()), static_cast<unsigned>(source)), 0);
    }
    void ClickStrangButton(int strang)
    {
        CSgSymbolButton* button = generator->GetStrangButton(strang);
        ASSERT_NE(button, nullptr);
        generator->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button->GetDlgCtrlID()), BN_CLICKED),
                               reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
    }
    static std::map<CString, int> BlockReferences()
    {
        std::map<CString, int> counts;
        AcDbObjectIdArray ids;
        CollectObjectsByFilter(ids, nullptr);
        for (const AcDbObjectId& id : ids) {
            AcDbBlockReference* ref = nullptr;
            if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
            AcDbBlockTableRecord* block = nullptr;
            if (acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
                const ACHAR* name = nullptr;
                block->getName(name);
                ++counts[CString(name)];
                block->close();
            }
            ref->close();
        }
        return counts;
    }

    CJozNetHeating2 net;
    RecordingHeatingExports heating;
    EditorScheme scheme{SG::eNetHeating, 3, 1};
    std::unique_ptr<AcDbDatabase> db;
    CWnd view;
    TestPalette palette;
    CDlgSchemeGenerator* generator = nullptr;
    QTemporaryDir dir;
};

TEST_F(GeneratorEndToEndTest, TheSmallestHeatingSchemeBuiltByMouseIsDrawn)
{
    generator = CJozUiModule::GetImplPtr()->CreateSchemeGenerator(&scheme.filer, &view);
    ASSERT_NE(generator, nullptr);
    generator->MoveWindow(0, 0, 1280, 960, TRUE);

    // Each dropped radiator opens its dialog: the first gets its sizes and
    // output typed, the others are confirmed as they come.
    scheme.filer.GetStrangData(0).HZ.VLTemp = 70;
    scheme.filer.GetStrangData(0).HZ.RLTemp = 50;
    ModuleRadiator() = tModuleRadiator();
    int radiatorDialogs = 0;
    const auto confirm = OnEachModal<CDlgRadiatorZeq>([&](CDlgRadiatorZeq& dlg) {
        if (radiatorDialogs++ == 0) {
            dlg.SetDlgItemText(CDlgRadiatorZeq::IDC_HEIGHT, CString("600"));
            dlg.SetDlgItemText(CDlgRadiatorZeq::IDC_DEPTH, CString("100"));
            dlg.SetDlgItemText(CDlgRadiatorZeq::IDC_LENGTH, CString("1000"));
            dlg.SetDlgItemText(CDlgRadiatorZeq::IDC_OUTPUT, CString("1200"));
        }
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });

    // Heat generator in storey 0, radiators on both sides of storeys 1 and 2.
    EXPECT_EQ(DropFromPalette("X_KESSELKomponente_V", Pos(0, 0, L, 0)), 1);
    for (int storey : {1, 2})
        for (SG::ESide side : {L, R}) EXPECT_EQ(DropFromPalette("Radiator1", Pos(storey, 0, side, 0)), 1);
    ASSERT_EQ(radiatorDialogs, 4);
    const SG::tRadiatorData* typed = scheme.filer.FindSymbol(Pos(1, 0, L, 0))->FindRadiatorData();
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->Height, 600);
    EXPECT_EQ(typed->Depth, 100);
    EXPECT_EQ(typed->Length, 1000);
    EXPECT_EQ(typed->HeatOutput, 1200);
    EXPECT_EQ(RadiatorRecord::Get(*typed, RadiatorRecord::ConnectionCode), CString("MNU"));
    // 70/50 °C: 1200 W over 20 K at the specific heat of water at 60 °C.
    EXPECT_NEAR(typed->MassFlow, 1200.0 / (4185.0 * 20) * 3600, 0.01);
    EXPECT_DOUBLE_EQ(typed->WaterContent, 1200.0 * 50 / 40 * 0.0132);
    // A second strang, as the plug-in adds one and reloads, with a radiator.
    // Its design temperatures are the first one's, as the project gives them.
    scheme.filer.InitStrang(1);
    scheme.filer.GetStrangData(1).HZ.VLTemp = 70;
    scheme.filer.GetStrangData(1).HZ.RLTemp = 50;
    EXPECT_EQ(generator->SendMessage(WM_SG_RELOAD), 0);
    ClickStrangButton(1);
    ASSERT_EQ(generator->GetSelectedStrang(), 1);
    EXPECT_EQ(DropFromPalette("Radiator1", Pos(1, 1, R, 0)), 1);
    EXPECT_EQ(radiatorDialogs, 5);

    // Every drop one undo step; each radiator a project element, placed.
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 6);
    EXPECT_EQ(heating.CreatedRadiators, (std::vector<int>{100, 100, 200, 200, 101}));
    EXPECT_EQ(heating.PlacedReports.size(), 5u);
    EXPECT_TRUE(scheme.filer.IsModified());

    // A length set in the section dialog of the last radiator's painted
    // branch, one more undo step.
    generator->RefreshGrid();
    const tGeneratorSymbolHit* branch = generator->GetHitGeometry().Find(1, 1, R, 0);
    ASSERT_NE(branch, nullptr);
    whenModalShown<CDlgSgSection>([](CDlgSgSection& dlg) {
        dlg.SetDlgItemText(CDlgSgSection::IDC_LENGTH, CString("4.5"));
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    const CPoint onBranch((branch->Branch.x1 + branch->Branch.x2) / 2, (branch->Branch.y1 + branch->Branch.y2) / 2);
    generator->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onBranch.x, onBranch.y));
    EXPECT_DOUBLE_EQ(scheme.filer.GetSymbol(Pos(1, 1, R, 0)).Section0.Length, 4.5);
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 7);

    // Storey 1 of the second strang copied onto a new storey on top through
    // the storey menu and its copy dialog, one more undo step.
    {
        CUiScriptScope script;
        script->ChooseMenuItemByText(CString("Geschossinhalt kopieren..."));
        whenModalShown<CDlgSgCopyStorey>([](CDlgSgCopyStorey& dlg) {
            EXPECT_EQ(dlg.m_sourceList.GetCurSel(), 1);
            dlg.m_targetList.SetCurSel(3); // the storey the copy makes
            CWnd* copy = dlg.GetDlgItem(CopyDialog::IDC_COPY);
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CopyDialog::IDC_COPY, BN_CLICKED),
                            reinterpret_cast<LPARAM>(copy ? copy->GetSafeHwnd() : nullptr));
            if (dlg.m_hWnd && dlg.IsWindowVisible()) dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_TRUE(generator->ShowStoreyMenu(1));
        EXPECT_EQ(script->UnscriptedCount(), 0);
    }
    ASSERT_EQ(scheme.filer.GetStoreyCount(), 4);
    EXPECT_EQ(scheme.filer.GetSymbol(Pos(3, 1, R, 0)).BlockName, CString("Radiator1"));
    EXPECT_DOUBLE_EQ(scheme.filer.GetSymbol(Pos(3, 1, R, 0)).Section0.Length, 4.5);
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 8);

    // The second strang's return filter switched on in its options, opened
    // from the strang menu, one more undo step.
    {
        CUiScriptScope script;
        script->ChooseMenuItemByText(CString("Strangoptionen..."));
        whenModalShown<CDlgSgStrangOptionsHeating>([](CDlgSgStrangOptionsHeating& dlg) {
            dlg.CheckDlgButton(CDlgSgStrangOptionsHeating::IDC_FILTER, BST_CHECKED);
            dlg.SendMessage(WM_COMMAND, IDOK, 0);
            if (dlg.m_hWnd && dlg.IsWindowVisible()) dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_TRUE(generator->ShowStrangMenu(1));
        EXPECT_EQ(script->UnscriptedCount(), 0);
    }
    EXPECT_EQ(scheme.filer.GetStrangData(1).HZ.Filter, 1);
    EXPECT_EQ(scheme.filer.GetStrangData(0).HZ.Filter, 0);
    EXPECT_EQ(generator->GetHistory().GetUndoCount(), 9);

    // The scheme's text form reads back as the same scheme.
    const CString text = scheme.Text();
    EditorScheme copy(SG::eNetHeating, 4, 1);
    // The storey heights are the drawing's: a read keeps them too.
    for (int s = 0; s < 4; ++s) copy.filer.GetStorey(s).Height = scheme.filer.GetStorey(s).Height;
    // The strang temperatures are the project's: a read keeps them.
    for (int strang : {0, 1}) {
        copy.filer.GetStrangData(strang).HZ.VLTemp = 70;
        copy.filer.GetStrangData(strang).HZ.RLTemp = 50;
    }
    ASSERT_TRUE(copy.filer.ReadFromString(text, SG::eNetHeating));
    EXPECT_EQ(copy.Text(), text);
    EXPECT_DOUBLE_EQ(copy.filer.GetSymbol(Pos(1, 1, R, 0)).Section0.Length, 4.5);
    EXPECT_EQ(copy.filer.GetStrangData(1).HZ.Filter, 1);

    ASSERT_TRUE(generator->DrawScheme());
    // One heat generator block, one label per strang; each radiator at its
    // storey's floor raised by the floor distance ("HK_BODENABSTAND", 100
    // at unit 1), the storeys 2750 mm apart, the second strang right of the
    // first.
    const std::map<CString, int> blocks = BlockReferences();
    EXPECT_EQ(blocks.count(CString("X_KESSELKomponente_V")) ? blocks.at(CString("X_KESSELKomponente_V")) : 0, 1);
    EXPECT_EQ(blocks.count(CString("Heizung_Strang")) ? blocks.at(CString("Heizung_Strang")) : 0, 2);
    const auto at = [&](const Pos& pos) { return scheme.filer.FindSymbol(pos)->RunTime.InsertPoint; };
    for (const Pos& pos :
         {Pos(1, 0, L, 0), Pos(1, 0, R, 0), Pos(2, 0, L, 0), Pos(2, 0, R, 0), Pos(1, 1, R, 0), Pos(3, 1, R, 0)})
        EXPECT_DOUBLE_EQ(at(pos).Y, scheme.filer.GetStorey(pos.Storey).RunTime.FloorLevel + 100.0) << pos.Storey;
    EXPECT_DOUBLE_EQ(at(Pos(2, 0, R, 0)).Y - at(Pos(1, 0, R, 0)).Y, 2750.0);
    EXPECT_DOUBLE_EQ(at(Pos(3, 1, R, 0)).Y - at(Pos(1, 1, R, 0)).Y, 2 * 2750.0);
    EXPECT_DOUBLE_EQ(at(Pos(0, 0, L, 0)).Y, scheme.filer.GetStorey(0).RunTime.FloorLevel);
    EXPECT_GT(at(Pos(1, 1, R, 0)).X, at(Pos(1, 0, R, 0)).X + 500);

    const CString file(dir.filePath(QStringLiteral("generator_heating.dxf")));
    ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk);
    QProcess audit;
    audit.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import ezdxf, sys\ndoc = ezdxf.readfile(sys.argv[1])\nprint(len(doc.audit().errors))\n"),
                 file.ToQString()});
    ASSERT_TRUE(audit.waitForFinished(60000));
    EXPECT_EQ(audit.exitCode(), 0) << audit.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(audit.readAllStandardOutput()).trimmed(), QStringLiteral("0"));

    auto back = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(back->dxfIn(file.GetString()), Acad::eOk);
    AcDbObjectIdArray ids;
    const int drawnCount = CollectObjectsByFilter(ids, nullptr);
    EXPECT_GT(drawnCount, 20);
    acdbHostApplicationServices()->setWorkingDatabase(back.get());
    EXPECT_EQ(CollectObjectsByFilter(ids, nullptr), drawnCount);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
}

TEST_F(GeneratorEndToEndTest, TheDrawingsStoreysComeInAndItsErrorPositionIsShown)
{
    struct Record {
        const char* key;
        const char* name;
        double height, floor;
    } records[] = {{"KG", "Keller", 2500, 100}, {"EG", "Erdgeschoss", 3000, 150}, {"OG1", "Obergeschoss", 2800, 120},
                   {"DG", "Dachgeschoss", 2600, 80}};
    for (int i = 0; i < 4; ++i) {
        tvkGeschossRecord record;
        record.setDictKuerzel(CString(records[i].key));
        record.setBezeichnung(CString(records[i].name));
        record.Height = records[i].height;
        record.Bodenaufbau = records[i].floor;
        ASSERT_FALSE(tvkGeschossManager::instance()->appendRec(record, i).isNull());
    }
    generator = CJozUiModule::GetImplPtr()->CreateSchemeGenerator(&scheme.filer, &view);
    ASSERT_NE(generator, nullptr);
    generator->MoveWindow(0, 0, 1280, 960, TRUE);

    // The timer of a new scheme: as many storeys as the drawing has, named
    // and sized by its records.
    generator->SendMessage(WM_TIMER, 1493, 0);
    ASSERT_EQ(scheme.filer.GetStoreyCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(scheme.filer.GetStorey(i).Name, CString(records[i].name)) << i;
        EXPECT_EQ(scheme.filer.GetStorey(i).Height, static_cast<int>(records[i].height)) << i;
        EXPECT_EQ(scheme.filer.GetStorey(i).Bodenaufbau, static_cast<int>(records[i].floor)) << i;
    }
    // The new storey has its row.
    EXPECT_TRUE(generator->GetButton(3, generator->GetGrid().GetCentreColumn() + 1)->IsWindowEnabled());

    // The drawing's error position: its cell is held pressed.
    scheme.Put(Pos(3, 0, R, 1), "H_Ventil");
    generator->RefreshGrid();
    ASSERT_NE(scheme.filer.GetDrawing(), nullptr);
    scheme.filer.GetDrawing()->State().ErrorPos = Pos(3, 0, R, 1);
    CSgSymbolButton* cell = generator->GetButtonOfPos(Pos(3, 0, R, 1));
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->IsPressedShown());
    EXPECT_EQ(generator->SendMessage(WM_SG_SHOW_DRAW_ERRORS), 0);
    EXPECT_TRUE(cell->IsPressedShown());
}

} // namespace
