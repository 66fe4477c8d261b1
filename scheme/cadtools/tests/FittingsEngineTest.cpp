// The fittings engine's entry points: its settings after construction and
// its passes, which insert nothing yet.
#include "scheme/cadtools/CAutoFittings.h"
#include "scheme/cadtools/tests/CadtoolsFixture.h"

#include "platform/cadkit/tvkLayerUtil.h"

#include <QFile>

namespace {

using FittingsEngine = CadtoolsFixture;

TEST_F(FittingsEngine, SettingsAfterConstruction)
{
    {
        CAutoFittings engine(nullptr, nullptr, nullptr);
        EXPECT_EQ(engine.Database, db.get());
        EXPECT_EQ(engine.ModelSpace, nullptr);
        EXPECT_NE(engine.Store, nullptr);
        EXPECT_EQ(engine.CanSplit, nullptr);
        EXPECT_EQ(engine.LineSplit, nullptr);
        EXPECT_TRUE(engine.Layers.isEmpty());
        EXPECT_EQ(engine.CrossTees, 0);
        EXPECT_EQ(engine.CrossTeeDetectionOnly, 0);
        EXPECT_EQ(engine.Bends, 0);
        EXPECT_EQ(engine.CleanUp, 1);
        EXPECT_EQ(engine.PrintMessages, 1);
        EXPECT_EQ(engine.InsertFittings, 1);
        EXPECT_EQ(engine.UseMediumRules, 1);
        EXPECT_EQ(engine.Warnings, 0);
        EXPECT_EQ(engine.SpecialBendAngles, 0);
        EXPECT_EQ(engine.LayerManagement, 1) << "not declared: managed";
        EXPECT_DOUBLE_EQ(engine.DrawingUnit, 1.0);
        EXPECT_DOUBLE_EQ(engine.FittingSize, 20.0);
        EXPECT_DOUBLE_EQ(engine.PointTolerance, 10.0) << "min(s, 10 u)";
        EXPECT_EQ(engine.FittingsFolder, GetFittingsFolder());
        EXPECT_EQ(engine.ErrorPoints.growLength(), 8);
        EXPECT_EQ(engine.MediumPartInLayerNames, 0);
    }
    TORVEKVARS vars;
    ASSERT_GT(vars.make_set(CString(u"ZEICHNUNGSEINHEIT"), 10.0, kVarSaveDrawing), 0);
    ASSERT_GT(vars.make_set(CString(u"FITSCALE"), 2.0, kVarSaveDrawing), 0);
    ASSERT_GT(vars.make_set(CString(u"FITKREUZTSTUECKE"), 1, kVarSaveDrawing), 0);
    ASSERT_GT(vars.make_set(CString(u"FITBOEGEN"), 1, kVarSaveDrawing), 0);
    ASSERT_GT(vars.make_set(CString(u"FITWARNING"), 1, kVarSaveDrawing), 0);
    ASSERT_GT(vars.make_set(CString(u"LAYERVERWALTUNG"), 0, kVarSaveDrawing), 0);
    CAutoFittings engine(db.get(), nullptr, &vars);
    EXPECT_EQ(engine.Store, &vars);
    EXPECT_EQ(engine.CrossTees, 1);
    EXPECT_EQ(engine.Bends, 1);
    EXPECT_EQ(engine.Warnings, 1);
    EXPECT_EQ(engine.LayerManagement, 0);
    EXPECT_DOUBLE_EQ(engine.FittingSize, 20.0);
    EXPECT_DOUBLE_EQ(engine.PointTolerance, 20.0) << "s below 10 u";
}

// Both passes over a T junction and a bend leave the drawing as it was.
// Replaced by the fittings' own tests once they are inserted.
TEST_F(FittingsEngine, InsertsNothingYet)
{
    const AcDbObjectId layer = tvkLayerUtil::getLayerId("H_VL", 1);
    AcDbObjectIdArray lines;
    const AcGePoint3d ends[][2] = {{{0, 0, 0}, {100, 0, 0}},   {{100, 0, 0}, {200, 0, 0}},
                                   {{100, 0, 0}, {100, 80, 0}}, {{300, 0, 0}, {400, 0, 0}},
                                   {{400, 0, 0}, {400, 90, 0}}};
    for (const auto& e : ends) {
        const AcDbObjectId id = InsertEntity(new AcDbLine(e[0], e[1]));
        AcDbEntity* ent = nullptr;
        ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForWrite), Acad::eOk);
        ent->setLayer(layer);
        ent->close();
        lines.append(id);
    }
    const AcDbObjectId elsewhere = InsertEntity(new AcDbLine(AcGePoint3d(0, 500, 0), AcGePoint3d(10, 500, 0)));
    lines.append(elsewhere);
    const CString before = path("before.dxf");
    ASSERT_EQ(db->dxfOut(before.GetString()), Acad::eOk);

    {
        CAutoFittings engine(nullptr, nullptr, nullptr);
        AcDbObjectIdArray layers;
        layers.append(layer);
        engine.AddLayers(layers);
        engine.ProcessEntities(lines);
        EXPECT_EQ(engine.Selected.length(), 5) << "the line on another layer is left out";
        engine.ProcessLayers();
        EXPECT_NE(engine.ModelSpace, nullptr) << "opened for write";
        EXPECT_EQ(engine.Selected.length(), 5);
        engine.RefreshFittingMarkers(TRUE, TRUE);
        engine.AddFittingMarkers(lines);
        CAutoFittings::MarkFitting(lines[0]);
        EXPECT_EQ(engine.TeeCount + engine.BendCount + engine.CrossTeeCount + engine.CircleElbowCount, 0);
        engine.CloseModelSpace();
        EXPECT_EQ(engine.ModelSpace, nullptr);
        engine.ClearLayers();
        EXPECT_TRUE(engine.Layers.isEmpty());
        engine.ProcessLayers();
        EXPECT_EQ(engine.Selected.length(), 0) << "no layers, no selection";
    }
    EXPECT_EQ(acdbOpenObjectCount(), 0) << "the destructor closes the model space";
    const CString after = path("after.dxf");
    ASSERT_EQ(db->dxfOut(after.GetString()), Acad::eOk);
    QFile a(before.ToQString());
    QFile b(after.ToQString());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll()) << "the drawing is unchanged";
}

} // namespace
