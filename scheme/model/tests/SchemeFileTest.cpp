// Whole schemes through scheme files and texts: round trips per net type,
// refused reads that leave the document alone, and reads over an open scheme.
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgFilerIO.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace SG;

namespace {

CString TreeText(const CNode& node)
{
    CString text;
    node.WriteToString(text, false, false, false, 0, u':');
    return text;
}

// Every record as the project keeps it (no whole-scheme leaves), as text.
CString ProjectForm(const CSgFiler& f)
{
    CString out = CString::Formatted("net %i, storeys %i, risers %i\n", static_cast<int>(f.NetType), f.GetStoreyCount(),
                                     f.GetStrangCount());
    for (int i = 0; i < f.GetStoreyCount(); ++i) out += TreeText(*std::unique_ptr<CNode>(SgFilerIO::BuildStoreyNode(f.GetStorey(i))));
    for (int i = 0; i < f.GetStrangCount(); ++i)
        out += TreeText(*std::unique_ptr<CNode>(SgFilerIO::BuildStrangDataNode(f.GetStrangData(i), f.NetType)));
    if (std::unique_ptr<CNode> units{SgFilerIO::BuildUsageUnitsNode(f)}) out += TreeText(*units);
    out += TreeText(*std::unique_ptr<CNode>(SgFilerIO::BuildSettingsNode(f.Settings, f.NetType)));
    return out;
}

CString TreeTextOf(const char* rootName, const char* leaf, const char* value)
{
    CNode n(rootName);
    n.AddLeaf(CString(leaf), CString(value));
    return TreeText(n);
}

tSymbol& Put(CSgFiler& f, int storey, int strang, ESide side, int key, const char* block)
{
    tSymbol& s = f.GetSymbol(tSymbolPos(storey, strang, side, key));
    s.SetBlockName(CString(block));
    return s;
}

// A scheme of the net with something in every record the format carries.
void FillScheme(CSgFiler& f, int net)
{
    f.New(net);
    f.GetStrangData(0);
    f.GetStrangData(1).Name = "Nordstrang";
    f.GetStorey(0).Name = "Mein Keller";
    f.GetStorey(0).Height = 2400;
    f.GetStorey(1);
    tStorey& ground = f.GetStorey(0);
    ground.LayerKey = "@Keller@KG";
    ground.Bodenaufbau = 80;
    ground.Abhangdecke = 300;
    ground.Deckendicke = 250;
    ground.Strangs[0].PipesPos.Set(1);
    ground.Strangs[0].Section.Length = 2.5;
    ground.Strangs[0].DrawR90 = 1;
    f.GetStorey(1).Bodenaufbau = 0;

    tSymbol& valve = Put(f, 0, 0, eSideLeft, 0, "H_701");
    valve.Section0.Length = 1.25;
    valve.Section0.Dim[0] = 20;
    valve.Section1.UseDefaultMat = 0;
    valve.Section1.MatInd = 3;
    valve.ConnMode = 2;
    valve.LoopMode[1] = 1;
    valve.ValveType = 2;
    valve.Mode = 0;
    valve.Pin = 17;
    valve.Hdl2d = "2F";
    auto x = std::make_shared<CNode>(CString("xData"));
    x->AddLeaf(CString("Wert"), CString("a:b"));
    x->AddChild(CString("Teil"))->AddLeaf(CString("n"), 3);
    valve.xData = std::move(x);
    tSymbol part;
    part.SetBlockName(CString("S_460"));
    part.ConnMode = 4;
    valve.AddSubElement(part);
    Put(f, 0, 0, eSideLeft, 3, "ConnType_Reihe").GetOrCreateProps().Height = 45;
    Put(f, 1, 1, eSideRight, 2, "S_461").ConsumUnitId = net == eNetDrinkingWater ? 1 : 0;

    tSchemeSettings& s = f.Settings;
    s.ActualStrangInd = 1;
    s.MaterialList = "Stahl;Kupfer";
    s.MatIndStarr = 1;
    s.MatIndFlex = 0;
    s.ModuleConfig = "cfg";
    s.CatId = "K1";
    s.CatManufacturer = "Hersteller";
    s.SymbolDist = 0.75;
    s.LabelFloorHeight = 1200.5;
    s.DrawSheetFormat = 0;
    s.PageInd = 2;
    s.StrangMaterial.MatInd = 1;
    s.StrangMaterial.UseDefaultMat = 0;
    CNode armature("Armature");
    armature.AddLeaf(CString("Id"), 1);
    s.GlobalArmatures.Add(TreeText(armature));
    s.LastArmaturesId = 1;

    switch (net) {
    case eNetDrinkingWater: {
        f.AddUsageUnit(CString("Wohnung 1"));
        tSymbol& hc = Put(f, 0, 1, eSideLeft, 0, "HouseConnection");
        hc.GetHouseConnectionData().MinPressure = 650000.0;
        hc.GetHouseConnectionData().HasBooster = 1;
        Put(f, 0, 1, eSideLeft, 1, "WWB_Direkt").GetTextData() = "Speicher 300";
        tStrangData& d = f.GetStrangData(0);
        d.TW.VentBlockName = "S_Vent";
        d.TW.Valves[1] = 0;
        d.TW.OutletNr = 2;
        d.TW.MaxPipeType = 16;
        s.TW.TraceDistTW = 150;
        s.TW.LoopConnection = 1;
        s.TW.Einbauart = "WHA";
        s.TW.StoreyCircValveType = 0;
        CNode strv("STRV");
        strv.AddLeaf(CString("Typ"), 2);
        s.TW.STRV = TreeText(strv);
        break;
    }
    case eNetHeating: {
        tSymbol& r = Put(f, 1, 0, eSideRight, 0, "Radiator");
        r.SetConnMode(1);
        r.ConnSetName = "MNU";
        tRadiatorData& rd = r.GetRadiatorData();
        rd.HeatOutput = 1450;
        rd.Length = 1000;
        rd.MassFlow = 62.5;
        rd.RoomNr[0] = u'7';
        tSymbol& m = Put(f, 1, 0, eSideRight, 1, "FHManifold");
        tFHManifoldData& md = m.GetFHManifoldData();
        md.HeatOutput = 4200.0;
        md.PressureLoss = 3500.0;
        md.CircuitCount = 6;
        md.ConnectionCount = 12;
        md.Number[0] = '4';
        SetManifoldDataName(md, CString("Küche"));
        Put(f, 1, 1, eSideLeft, 0, "X_TE_SIB_V").GetHotWaterTankData().TankPump = 2;
        tStrangData& d = f.GetStrangData(1);
        d.HZ.VLTemp = 70.0;
        d.HZ.SingleMixed = 1;
        d.HZ.ValveType = 1;
        d.HZ.PumpMedium = 2;
        d.HZ.Filter = 1;
        s.HZ.HorTraceDist = 60;
        s.HZ.STRV = "a;b";
        s.HZ.STRVSettings = "x";
        break;
    }
    case eNetGas: {
        tGasMeterData& g = Put(f, 0, 1, eSideLeft, 0, "GasMeter").GetGasMeterData();
        g.MeterPipes = 1;
        g.Form = 1;
        f.GetStrangData(1).Gas.CutoffValveType = 2;
        break;
    }
    case eNetWasteWater: {
        tSymbol& w = Put(f, 0, 1, eSideLeft, 0, "S_479");
        w.Section0.Sewerage[0] = 2;
        w.Section0.Sewerage[2] = 110;
        f.GetStrangData(0).AW.ServiceOpening = 1;
        s.AW.SewerBranch = 3;
        s.AW.SewerConnPos = 1;
        break;
    }
    default: break;
    }
}

using Document = MemoryDocument;

} // namespace

class SchemeRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(SchemeRoundTrip, ThroughTextAndFile)
{
    const int net = GetParam();
    Document source;
    FillScheme(source.filer, net);
    CString text;
    source.filer.WriteToString(text, false);

    Document fromText;
    ASSERT_TRUE(fromText.filer.ReadFromString(text, net)) << CSgFiler::SchemeErrorText.ToUtf8();
    EXPECT_EQ(ProjectForm(fromText.filer), ProjectForm(source.filer));
    EXPECT_EQ(fromText.filer.FileVersion, 3);

    QTemporaryDir dir;
    const CString path(dir.filePath("Schema.scheme"));
    ASSERT_TRUE(source.filer.WriteToFile(path));
    Document fromFile;
    ASSERT_TRUE(fromFile.filer.ReadFromFile(path, net));
    EXPECT_EQ(ProjectForm(fromFile.filer), ProjectForm(source.filer));

    // Names, heights and temperatures are the project's, not the file's.
    EXPECT_EQ(fromText.filer.GetStorey(0).Name, CString("Erdgeschoss"));
    EXPECT_EQ(fromText.filer.GetStorey(0).Height, 0);
    EXPECT_EQ(fromText.filer.GetStrangData(1).Name, CString("2. Strang"));
    EXPECT_EQ(fromText.filer.GetStrangData(1).HZ.VLTemp, 0.0);
    EXPECT_NE(text.Find(CString("Nordstrang")), -1); // but the file carries them
}

INSTANTIATE_TEST_SUITE_P(Nets, SchemeRoundTrip, ::testing::Values(0, 1, 2, 3));

TEST(SchemeFile, RecordContentSurvivesTheText)
{
    Document source;
    FillScheme(source.filer, eNetHeating);
    CString text;
    source.filer.WriteToString(text, true);
    Document back;
    ASSERT_TRUE(back.filer.ReadFromString(text, eNetHeating));
    const tStrangSide& left = back.filer.GetStorey(0).Strangs[0].Sides[0];
    ASSERT_EQ(left.Symbols.GetSize(), 2);
    const tSymbol& valve = left.Symbols[0];
    ASSERT_TRUE(valve.xData);
    EXPECT_TRUE(*valve.xData == *source.filer.GetStorey(0).Strangs[0].Sides[0].Symbols[0].xData);
    EXPECT_EQ(valve.Hdl2d, CString("2F"));
    ASSERT_TRUE(valve.HasSubElements());
    EXPECT_EQ(valve.SubElements->Symbols[0].ConnMode, 4);
    EXPECT_EQ(left.Symbols[1].Key, 3);
    EXPECT_EQ(left.Symbols[1].Props->Height, 45);
    const tSymbol& radiator = back.filer.GetStorey(1).Strangs[0].Sides[1].Symbols[0];
    EXPECT_EQ(radiator.BlockName, CString("Radiator1"));
    EXPECT_TRUE(radiator.ConnSetName.IsEmpty()); // written in whole schemes, never read back
    EXPECT_EQ(radiator.FindRadiatorData()->HeatOutput, 1450);
    EXPECT_DOUBLE_EQ(radiator.FindRadiatorData()->MassFlow, 62.5);
    const tFHManifoldData* manifold = back.filer.GetStorey(1).Strangs[0].Sides[1].Symbols[1].FindFHManifoldData();
    ASSERT_NE(manifold, nullptr);
    EXPECT_EQ(GetManifoldDataName(*manifold), CString("Küche"));
    EXPECT_EQ(manifold->ConnectionCount, 12);
    EXPECT_EQ(back.filer.Settings.GlobalArmatures.GetSize(), 1);
}

TEST(SchemeFile, RefusedReadsLeaveTheDocumentAsItWas)
{
    Document other;
    FillScheme(other.filer, eNetGas);
    CString gasText;
    other.filer.WriteToString(gasText, false);
    std::unique_ptr<CNode> newer(other.filer.BuildSchemeTree());
    newer->FindLeaf(CString("Version"))->SetValue(4);
    CString newerText;
    newer->WriteToString(newerText, false, false, true, 0, u':');

    struct Case {
        CString text;
        int net;
        const char* message;
    } cases[] = {
        {gasText, eNetHeating, "Diese Datei enthält ein unpassendes Strangschema."},
        {newerText, eNetGas, "Dieses Schema wurde mit einer höheren Programmversion erstellt."},
        {CString(), eNetGas, ""},
        {CString("Kein Knotenbaum"), eNetGas, ""},
        {TreeTextOf("Root", "Version", "3"), eNetHeating, "Diese Datei enthält ein unpassendes Strangschema."},
    };
    for (const Case& c : cases) {
        Document open;
        FillScheme(open.filer, eNetHeating);
        open.filer.SetModified(1);
        const CString before = ProjectForm(open.filer);
        CSgFiler::SchemeErrorText = "alt";
        EXPECT_FALSE(open.filer.ReadFromString(c.text, c.net));
        EXPECT_EQ(CSgFiler::SchemeErrorText, CString(c.message));
        EXPECT_EQ(ProjectForm(open.filer), before);
        EXPECT_EQ(open.filer.NetType, eNetHeating);
        EXPECT_TRUE(open.filer.IsModified());
        EXPECT_EQ(open.filer.GetStorey(0).Name, CString("Mein Keller"));
    }
}

TEST(SchemeFile, MissingNetTypeMeansDrinkingWater)
{
    const CString text = TreeTextOf("Root", "Version", "3");
    Document a;
    EXPECT_TRUE(a.filer.ReadFromString(text, eNetDrinkingWater));
    EXPECT_EQ(a.filer.NetType, eNetDrinkingWater);
    EXPECT_TRUE(CSgFiler::SchemeErrorText.IsEmpty());
    Document b;
    EXPECT_FALSE(b.filer.ReadFromString(text, eNetWasteWater));
}

TEST(SchemeFile, MissingFileIsRefusedWithoutMessage)
{
    Document d;
    EXPECT_FALSE(d.filer.ReadFromFile(CString("/nicht/da/Schema.scheme"), eNetHeating));
    EXPECT_TRUE(CSgFiler::SchemeErrorText.IsEmpty());
    EXPECT_FALSE(d.filer.WriteToFile(CString("/nicht/da/Schema.scheme")));
}

TEST(SchemeFile, OversizedSchemesAreRefused)
{
    CNode root("Root");
    root.AddLeaf(CString("NetType"), 1);
    for (int i = 0; i <= CSgFiler::MaxStrangs; ++i) root.AddChild(CString("StrangData"));
    CString text;
    root.WriteToString(text, false, true, true, 0, u':');
    Document d;
    EXPECT_FALSE(d.filer.ReadFromString(text, eNetHeating));
    EXPECT_EQ(CSgFiler::SchemeErrorText, CString("Das Strangschema ist zu groß und kann nicht gelesen werden."));
    EXPECT_EQ(d.filer.GetStrangCount(), 0);
}

TEST(SchemeFile, ReadingReplacesWhatItReads)
{
    Document file;
    file.filer.New(eNetHeating);
    file.filer.GetStrangData(0);
    file.filer.GetStorey(0).Bodenaufbau = 0;
    Put(file.filer, 0, 0, eSideRight, 0, "H_701");
    CString text;
    file.filer.WriteToString(text, false);

    Document open;
    FillScheme(open.filer, eNetHeating);
    open.filer.GetStorey(2).Name = "Dach";
    Put(open.filer, 2, 0, eSideLeft, 0, "H_PUMPE");
    ASSERT_TRUE(open.filer.ReadFromString(text, eNetHeating));

    const tStorey& ground = open.filer.GetStorey(0);
    EXPECT_EQ(ground.Bodenaufbau, 0);         // the file's value, not the old 80
    EXPECT_EQ(ground.LayerKey, CString("EG")); // the file's storey default, not the old "KG"
    EXPECT_EQ(ground.Deckendicke, 200);
    EXPECT_EQ(ground.Name, CString("Mein Keller")); // the project's
    ASSERT_EQ(ground.Strangs.GetSize(), 2);
    EXPECT_TRUE(ground.Strangs[0].Sides[0].Symbols.IsEmpty()); // old symbols gone
    ASSERT_EQ(ground.Strangs[0].Sides[1].Symbols.GetSize(), 1);
    EXPECT_TRUE(ground.Strangs[1].Sides[0].Symbols.IsEmpty());
    EXPECT_EQ(open.filer.GetStrangData(1).Name, CString("Nordstrang")); // beyond the file: as it was
    EXPECT_EQ(open.filer.GetStorey(2).Strangs[0].Sides[0].Symbols[0].BlockName, CString("H_PUMPE"));
    EXPECT_EQ(open.filer.GetStrangData(0).HZ.ValveType, 3);
}

TEST(SchemeFile, OldUsageUnitsUnderTheRoot)
{
    CNode root("Root");
    root.AddLeaf(CString("NetType"), 0);
    root.AddLeaf(CString("Version"), 2);
    root.AddLeaf(CString("UsageUnit"), CString("4:Laden"));
    CString text;
    root.WriteToString(text, false, false, true, 0, u':');
    Document d;
    ASSERT_TRUE(d.filer.ReadFromString(text, eNetDrinkingWater));
    ASSERT_EQ(d.filer.UsageUnits.GetSize(), 1);
    EXPECT_EQ(d.filer.UsageUnits[0].Id, 4);

    root.FindLeaf(CString("Version"))->SetValue(3); // only old schemes keep them there
    root.WriteToString(text, false, false, true, 0, u':');
    Document e;
    ASSERT_TRUE(e.filer.ReadFromString(text, eNetDrinkingWater));
    EXPECT_TRUE(e.filer.UsageUnits.IsEmpty());
}

// Storeys are read while the text is parsed when the root's leaves came
// first (as written); a text with them at the end, or with a fault after the
// storeys, must read as the whole tree would.
TEST(SchemeFile, StoreysReadWhileParsingGiveWhatTheTreeGives)
{
    Document source;
    FillScheme(source.filer, eNetHeating);
    CString text;
    source.filer.WriteToString(text, false);
    // The root's leaves moved behind its children: no writer puts them there,
    // so the node reader refuses such a text.
    QStringList lines = text.ToQString().split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 6);
    const QStringList rootLeaves = lines.mid(2, 3);
    ASSERT_TRUE(rootLeaves[0].startsWith(QLatin1String("  .NetType:")));
    lines.remove(2, 3);
    const qsizetype rootClose = lines.size() - 2; // the last line is empty
    ASSERT_EQ(lines[rootClose], QLatin1String("-"));
    QStringList leavesLast = lines;
    for (qsizetype i = 0; i < rootLeaves.size(); ++i) leavesLast.insert(rootClose + i, rootLeaves[i]);
    QStringList newerLast = leavesLast;
    newerLast[rootClose + 1] = QLatin1String("  .Version:4");
    QStringList faultLast = text.ToQString().split(QLatin1Char('\n'));
    faultLast.insert(faultLast.size() - 2, QLatin1String("  .bad\\q:1"));
    // A storey's leaf behind its risers (refused likewise), and a child that
    // is no riser.
    QStringList storeyLeafLast = text.ToQString().split(QLatin1Char('\n'));
    const qsizetype layerKey = storeyLeafLast.indexOf(QRegularExpression(QLatin1String("^    \\.LayerKey:.*")));
    ASSERT_GT(layerKey, 0);
    const qsizetype storeyClose = storeyLeafLast.indexOf(QLatin1String("  -"), layerKey);
    ASSERT_GT(storeyClose, layerKey);
    storeyLeafLast.insert(storeyClose, storeyLeafLast[layerKey]);
    storeyLeafLast.insert(storeyClose, QLatin1String("    -"));
    storeyLeafLast.insert(storeyClose, QLatin1String("    +KeinStrang"));
    storeyLeafLast.removeAt(layerKey);

    struct Case {
        const char* label;
        CString text;
        bool read;
        const char* message;
    } cases[] = {
        {"as written", text, true, ""},
        {"root leaves last", CString(leavesLast.join(QLatin1Char('\n'))), false, ""},
        {"newer version last", CString(newerLast.join(QLatin1Char('\n'))), false, ""},
        {"a fault after the storeys", CString(faultLast.join(QLatin1Char('\n'))), false, ""},
        {"storey leaf behind its risers", CString(storeyLeafLast.join(QLatin1Char('\n'))), false, ""},
    };
    for (const Case& c : cases) {
        Document open;
        FillScheme(open.filer, eNetHeating);
        open.filer.GetStorey(0).Bodenaufbau = 10;
        const CString before = ProjectForm(open.filer);
        EXPECT_EQ(open.filer.ReadFromString(c.text, eNetHeating), c.read ? TRUE : FALSE) << c.label;
        EXPECT_EQ(CSgFiler::SchemeErrorText, CString(c.message)) << c.label;
        EXPECT_EQ(ProjectForm(open.filer), c.read ? ProjectForm(source.filer) : before) << c.label;
    }
}
