// The rules every row of the tables keeps: its dictionary type, its tags,
// the place of its points, the complete families, and the files the
// program asks for by name.
#include "scheme/model/SgSymbolTypes.h"
#include "tools/symlibgen/BlockDrawing.h"
#include "tools/symlibgen/TagRules.h"
#include "tools/symlibgen/tests/SymlibTestSupport.h"

#include <QFileInfo>

#include <cmath>
#include <map>

using namespace symlib;

namespace {

// The extents of what a viewer sees of the row, nested blocks included.
bool pictureExtents(const BlockRow& row, Pt& lo, Pt& hi)
{
    // The lookup lets RowPicture resolve nested blocks from the source tables. When either step
    // fails the result is false, and lo and hi must not be used.
    std::vector<Prim> prims;
    QString why;
    return RowPicture(row, SourceLookup(), prims, why) && PrimExtents(prims, lo, hi);
}

} // namespace

TEST(SymlibRules, EveryNameHasItsIntendedSymbolType)
{
    int checked = 0;
    for (const BlockRow& row : SourceTables().blocks) {
        // The type is optional; rows that state none are passed over and not counted.
        if (!row.type) continue;
        EXPECT_EQ(int(SG::GetSymbolType(CString(row.name))), *row.type) << row.name.toStdString();
        ++checked;
    }
    // Keeps the test from passing on a table in which hardly a row states its type.
    EXPECT_GT(checked, 15);
}

TEST(SymlibRules, TheSourceTablesPassEveryCheck)
{
    QString error;
    EXPECT_TRUE(CheckTables(SourceTables(), error)) << error.toStdString();
}

// Goes through the kinds in turn: armatures, seals, consumers and the socket. The positions are
// part of the contract with the drawings, so moving a point in the table fails here.
TEST(SymlibRules, PointsKeepTheConventionsOfTheirKind)
{
    // Inline armatures centred on the x axis, P1 left and P2 right; the
    // texts say their net.
    struct Inline {
        const char* name;
        const char* text;
        // What PointPipeType must give for a point of this row, worked out from its tag and text
        // together.
        unsigned type;
    };
    // The tags are P1 and P2 in all six rows, yet "XW" gives 1151 and "G_" gives 9216. So it is
    // the text that decides the pipe type here, and changing it changes what may connect.
    const Inline inlines[] = {{"S_VALVE", "XW", 1151}, {"S_FILTER", "XW", 1151}, {"H_701", "XW", 1151},
                              {"H_PUMP2", "XW", 1151}, {"G_HAE", "G_", 9216},   {"G_AH_TAE", "G_", 9216}};
    for (const Inline& c : inlines) {
        const BlockRow* row = FindRow(c.name);
        ASSERT_NE(row, nullptr) << c.name;
        ASSERT_EQ(row->points.size(), 2u) << c.name;
        EXPECT_EQ(row->points[0].tag, "P1");
        // 3.125 either side makes 6.25 from point to point. The read-back test of the generators'
        // flow line counts on the same distance for H_PUMP2.
        EXPECT_DOUBLE_EQ(row->points[0].x, -3.125);
        EXPECT_EQ(row->points[1].tag, "P2");
        EXPECT_DOUBLE_EQ(row->points[1].x, 3.125);
        for (const PointDef& p : row->points) {
            EXPECT_EQ(p.text, c.text) << c.name;
            EXPECT_EQ(PointPipeType(p.tag, p.text), c.type) << c.name;
            EXPECT_DOUBLE_EQ(p.y, 0);
        }
    }
    // Seals 10 units long, net-neutral.
    for (const char* name : {"S_R90", "H_R90", "G_R90"}) {
        const BlockRow* row = FindRow(name);
        ASSERT_NE(row, nullptr) << name;
        ASSERT_EQ(row->points.size(), 2u);
        EXPECT_DOUBLE_EQ(row->points[0].x, -5);
        EXPECT_DOUBLE_EQ(row->points[1].x, 5);
        // The three names belong to different nets by their prefix, but the points must give the
        // same type for each.
        for (const PointDef& p : row->points) EXPECT_EQ(PointPipeType(p.tag, p.text), 1024u) << name;
    }
    // Consumers: the base point at the bottom centre, the points on the bottom edge.
    for (const char* name : {"S_461", "S_WT", "S_98", "S_77", "H_VERBRAUCHER"}) {
        const BlockRow* row = FindRow(name);
        ASSERT_NE(row, nullptr) << name;
        Pt lo, hi;
        // Taken from the whole picture with nested blocks, so a nested part that sticks out on one
        // side also breaks the centring.
        ASSERT_TRUE(pictureExtents(*row, lo, hi)) << name;
        EXPECT_NEAR(lo.y, 0, 1e-9) << name;
        // The sum of the two edges is zero just when they are equally far from the base point, as
        // with -4 and 4.
        EXPECT_NEAR(lo.x + hi.x, 0, 1e-9) << name << ": not centred";
        // A pair of points sits symmetric about the base point, cold water
        // left of warm water; a single point and the drain at the middle.
        std::map<QString, double> x;
        // Keyed by tag, so the checks below do not depend on the order of the points in the table.
        // A tag used twice would keep the last x.
        for (const PointDef& p : row->points) {
            EXPECT_DOUBLE_EQ(p.y, 0) << name;
            x[p.tag] = p.x;
        }
        // The order of the branches matters: a cold water point that has a warm water partner must
        // be caught here, or the last branch would demand it in the middle.
        if (x.count("KW") && x.count("WW")) {
            EXPECT_LT(x["KW"], 0) << name;
            EXPECT_DOUBLE_EQ(x["KW"], -x["WW"]) << name;
        } else if (x.count("VL")) {
            // Also catches a missing "RL": the lookup would then yield 0, which cannot be the
            // mirror image of a "VL" that is not 0.
            EXPECT_NE(x["VL"], 0) << name;
            EXPECT_DOUBLE_EQ(x["VL"], -x["RL"]) << name;
        } else if (x.count("KW")) {
            EXPECT_DOUBLE_EQ(x["KW"], 0) << name;
        }
        // Stands apart from the chain above because a drain comes in addition to the supply
        // points, as in the washbasin's "KW:WW:SW".
        if (x.count("SW")) {
            EXPECT_DOUBLE_EQ(x["SW"], 0) << name;
        }
    }
    // The washbasin serves both sanitary nets.
    EXPECT_EQ(ConnectionTags(*FindRow("S_WT")), "KW:WW:SW");
    // The socket is 26.25 units wide between its points.
    const BlockRow* dose = FindRow("Dose");
    ASSERT_NE(dose, nullptr);
    // The difference has a sign, so the first point must also be the left one.
    EXPECT_DOUBLE_EQ(dose->points[1].x - dose->points[0].x, 26.25);
}

TEST(SymlibRules, HeatConnectionLinesEndAtTheTopInTheirPoints)
{
    for (const char* name : {"X_KESSELKomponente_V", "X_WP_V"}) {
        const BlockRow* row = FindRow(name);
        ASSERT_NE(row, nullptr) << name;
        Pt lo, hi;
        ASSERT_TRUE(pictureExtents(*row, lo, hi)) << name;
        // The height above comes from the full picture, but the lines are looked for in the row's
        // own geometry only. A line that belongs to a nested block does not count.
        ShapeOut own;
        QString why;
        ASSERT_TRUE(RowGeometry(*row, own, why));
        for (const PointDef& p : row->points) {
            EXPECT_NEAR(p.y, hi.y, 1e-9) << name << " " << p.tag.toStdString() << ": not at the top";
            bool line = false;
            // Coordinates are compared exactly, not within a tolerance: the line's upper end must
            // be the very same number as the point. An empty layer name stands for layer 0.
            for (const Prim& prim : own.prims)
                if (prim.kind == Prim::Line && prim.layer.isEmpty() && prim.pts[0].x == p.x &&
                    prim.pts[1].x == p.x && std::max(prim.pts[0].y, prim.pts[1].y) == p.y)
                    line = true;
            EXPECT_TRUE(line) << name << " " << p.tag.toStdString() << ": no vertical line on layer 0";
        }
    }
    // The heat generator's body comes before its pump.
    const BlockRow* boiler = FindRow("X_KESSELKomponente_V");
    // The count comes first because both entries are used by index, the body at 0 and the pump at
    // 1.
    ASSERT_EQ(boiler->nested.size(), 2u);
    EXPECT_EQ(boiler->nested[1].name, "H_PUMP2");
    EXPECT_FALSE(FindRow(boiler->nested[0].name)->points.empty()) << "the body has no points of its own";
}

TEST(SymlibRules, FittingsHaveUnitLegsAndTheFamiliesAreComplete)
{
    QStringList bends;
    // Gives eleven names, FIT_R15 to FIT_R165 in steps of 15; the two angles off that grid are
    // added by hand.
    for (int a = 15; a <= 165; a += 15) bends << QStringLiteral("FIT_R%1").arg(a);
    bends << "FIT_R158" << "FIT_R169";
    for (const QString& name : bends) {
        const BlockRow* row = FindRow(name);
        ASSERT_NE(row, nullptr) << name.toStdString();
        ShapeOut out;
        QString why;
        ASSERT_TRUE(RowGeometry(*row, out, why));
        ASSERT_EQ(out.points.size(), 2u);
        // Cuts off the five characters "FIT_R" and reads the rest as degrees. FIT_R45 gives 45, so
        // the second point must lie at about (0.7071, 0.7071), one unit from the origin.
        const double a = name.mid(5).toDouble() * M_PI / 180;
        EXPECT_NEAR(out.points[0].x, 1, 1e-12);
        EXPECT_NEAR(out.points[1].x, std::cos(a), 1e-12) << name.toStdString();
        EXPECT_NEAR(out.points[1].y, std::sin(a), 1e-12) << name.toStdString();
    }
    struct Tee {
        const char* name;
        // Direction of the branch in degrees, counted counterclockwise from the side of P3.
        double branch;
    };
    // The number in the name is the angle to the P1 side: FIT_T60 has its branch at 180 - 60 = 120
    // and FIT_T45 at 180 - 45 = 135.
    for (const Tee& t : {Tee{"FIT_T", 90}, Tee{"FIT_T60", 120}, Tee{"FIT_T45", 135}, Tee{"FIT_TF", 90}}) {
        ShapeOut out;
        QString why;
        ASSERT_TRUE(RowGeometry(*FindRow(t.name), out, why));
        ASSERT_EQ(out.points.size(), 3u);
        EXPECT_EQ(out.points[0].tag, "P1");
        EXPECT_NEAR(out.points[0].x, -1, 1e-12);
        EXPECT_EQ(out.points[2].tag, "P3");
        EXPECT_NEAR(out.points[2].x, 1, 1e-12);
        // The branch is the middle entry: the points run P1, P2, P3 with the two ends of the
        // straight run first and last.
        EXPECT_EQ(out.points[1].tag, "P2");
        EXPECT_NEAR(std::atan2(out.points[1].y, out.points[1].x) * 180 / M_PI, t.branch, 1e-9) << t.name;
        for (const PointDef& p : out.points) EXPECT_TRUE(p.text.isEmpty());
    }
}

TEST(SymlibRules, TheFilesTheProgramAsksForByNameExist)
{
    const QString s = SupportFolder();
    // The paths are appended to the support folder as they stand, so that folder must end with a
    // slash. Where the file system tells upper from lower case, the spelling must match too.
    for (const char* path : {"Standard/Symbol Toolbars/Heizung/Symbols/H_701.dxf",
                             "Standard/Symbol Toolbars/Sanitaer/Generator_Sanitary.sym",
                             "Standard/Symbol Toolbars/Sanitaer/Generator_Sewerage.sym",
                             "Standard/Symbol Toolbars/Heizung/Generator_Heating.sym",
                             "Standard/Symbol Toolbars/Gas/Generator_Gas.sym",
                             "Standard/Symbol Toolbars/Sanitaer/Slides/S_461.sld",
                             "Standard/Symbol Toolbars/Heizung/Slides/H_701_Vert.sld",
                             "Standard/Symbol Toolbars/Sanitaer/Symbols/S_R90.dxf",
                             "Standard/Fittings/Dose.dxf", "Standard/Fittings/FIT_TF.dxf",
                             "User/Labels/Schriftfeld_Handwerker.dxf", "User/Labels/Strang.dxf",
                             "User/Labels/Heizung_Strang.dxf", "Blocks/Error.dxf"})
        EXPECT_TRUE(QFileInfo(s + path).isFile()) << path;
}

// A label begins at its base point and extends to the right. The title block has its base point in
// the lower right corner, so its picture ends at x = 0 and begins at y = 0.
TEST(SymlibRules, LabelsAndTheTitleBlockLieWhereTheirBasePointSays)
{
    std::vector<Prim> prims;
    QString why;
    for (const char* name : {"Strang", "Heizung_Strang"}) {
        ASSERT_TRUE(RowPicture(*FindRow(name), SourceLookup(), prims, why));
        Pt lo, hi;
        ASSERT_TRUE(PrimExtents(prims, lo, hi));
        EXPECT_NEAR(lo.x, 0, 1e-12) << name;
    }
    EXPECT_EQ(ConnectionTags(*FindRow("Heizung_Strang")), "") << "label fields are no connections";
    const BlockRow* title = FindRow("Schriftfeld_Handwerker");
    ASSERT_TRUE(RowPicture(*title, SourceLookup(), prims, why));
    Pt lo, hi;
    ASSERT_TRUE(PrimExtents(prims, lo, hi));
    EXPECT_NEAR(hi.x, 0, 1e-12);
    EXPECT_NEAR(lo.y, 0, 1e-12);
    // Needed before the first two entries are read. Their place matters: the point primitives come
    // ahead of the rest of the picture.
    ASSERT_GE(prims.size(), 2u);
    EXPECT_EQ(prims[0].kind, Prim::Point);
    EXPECT_EQ(prims[1].kind, Prim::Point);
    // Sorted so that the order in the table is free, while a missing, extra or doubled field still
    // fails.
    QStringList tags;
    for (const PointDef& p : title->points) tags << p.tag;
    tags.sort();
    EXPECT_EQ(tags, (QStringList{"BEMERKUNGEN", "FIRMA", "GEWERK", "GEZ_DAT", "GEZ_NAME", "PROJEKT"}));
}

namespace {

// Names the palette shows and the program builds in code: no block file.
bool isNoFileName(const QString& n)
{
    static const QStringList exact = {"PipeRunStart", "PipeRunEnd", "OutsideBuilding", "S_PipeRunManifold",
                                      "S_MainManifold", "H_MainManifold", "MultiWaterCounter", "MultiGasMeter",
                                      "GasMeter", "HouseConnection", "EN806_HouseConnection", "WWB_Direkt",
                                      "WWB_Indirekt", "EN806_WWB_Direkt", "EN806_WWB_Indirekt", "FHManifold", "WoSt"};
    // Apart from the exact names, whole families are recognised by their prefix. A name with "W3_"
    // is exempt only if it also contains "Manifold"; other "W3_" names still need a file.
    return exact.contains(n) || n.startsWith("TPeace") || n.startsWith("ConnType_") || n.startsWith("Radiator") ||
           n.startsWith("S_45_Manifold") || (n.startsWith("W3_") && n.contains("Manifold"));
}

// The symbol folders of the nets whose drawings insert the name.
QStringList netFolders(const QString& n)
{
    // The first rule that fits wins, so the order matters: names listed one by one and heat
    // generators are settled before the prefixes are looked at. Two folders in the result mean
    // that the file must exist in both.
    const int type = SG::GetSymbolType(CString(n));
    if (n == "X_UWH_V" || n == "X_KWH_V") return {"sym:Heizung", "sym:Gas"};
    if (type == SG::eSymHeatGenerator) return {"sym:Heizung"};
    if (n == "X_TE_SIB_V" || n == "X_TEZ_SIB_V") return {"sym:Sanitaer", "sym:Heizung"};
    if (n.startsWith("S_") || n.startsWith("EN806_") || n.startsWith("SVGW_") || n.startsWith("HS_")) return {"sym:Sanitaer"};
    if (n.startsWith("H_")) return {"sym:Heizung"};
    if (n.startsWith("G_")) return {"sym:Gas"};
    if (type == SG::eSymGasMeter || type == SG::eSymGasMainShutOff || type == SG::eSymLiquidGasTank) return {"sym:Gas"};
    return {"sym:Sanitaer"}; // water heaters, stations, meters, the instant heater
}

} // namespace

// Goes from the dictionary to the files, where the symbol type test goes from the table rows to
// the dictionary. A name added to the dictionary therefore needs a block file in its net folders
// or an entry in isNoFileName.
TEST(SymlibRules, EveryDictionaryNameDrawnFromABlockHasItsFile)
{
    QStringList missing;
    int files = 0;
    for (const CString& name : SG::GetDictionaryNames()) {
        const QString n = name.ToQString();
        if (isNoFileName(n)) continue;
        for (const QString& folder : netFolders(n)) {
            // Gaps are gathered and reported together instead of stopping at the first. A name
            // that belongs to two folders is checked, and counted, once for each.
            if (QFileInfo(SupportFolder() + FolderPath(folder) + '/' + n + ".dxf").isFile()) ++files;
            else missing << n + " in " + folder;
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
    EXPECT_GT(files, 80);
}

TEST(SymlibRules, ManifoldFamiliesAndGasBoardsAreComplete)
{
    for (const char* side : {"VV_R", "VV_L"}) {
        for (int n = 1; n <= 16; ++n) {
            // The number is padded to two digits, from VV_R01 to VV_R16.
            const QString name = QStringLiteral("%1%2").arg(side).arg(n, 2, 10, QChar('0'));
            const BlockRow* row = FindRow(name);
            ASSERT_NE(row, nullptr) << name.toStdString();
            EXPECT_TRUE(row->millimetres);
            ShapeOut out;
            QString why;
            ASSERT_TRUE(RowGeometry(*row, out, why));
            // Two end points and one point per outlet. For n = 3 that is five: the ends at x = 0
            // and 200, and the outlets P3, P4 and P5 at 50, 100 and 150, each at y = -30.
            ASSERT_EQ(int(out.points.size()), n + 2) << name.toStdString();
            EXPECT_EQ(out.points[0].tag, "P1");
            EXPECT_DOUBLE_EQ(out.points[0].x, 0);
            EXPECT_DOUBLE_EQ(out.points[1].x, (n + 1) * 50.0);
            // k counts outlets from 1. The two end points come first, so outlet k has index k + 1
            // and the tag number k + 2.
            for (int k = 1; k <= n; ++k) {
                EXPECT_EQ(out.points[k + 1].tag, QStringLiteral("P%1").arg(k + 2));
                EXPECT_DOUBLE_EQ(out.points[k + 1].x, 50.0 * k);
                EXPECT_DOUBLE_EQ(out.points[k + 1].y, -30);
            }
        }
    }
    for (int n = 1; n <= 16; ++n) {
        const BlockRow* row = FindRow(QStringLiteral("FBHVVL%1").arg(n, 2, 10, QChar('0')));
        ASSERT_NE(row, nullptr) << n;
        EXPECT_EQ(ConnectionTags(*row), "VL:RL");
        // The whole list is compared, so a second folder would fail as well.
        EXPECT_EQ(row->folders, QStringList{"pt"});
    }
    int boards = 0;
    for (const char* pipe : {"EINROHR", "ZWEIROHR"})
        for (const char* first : {"", "_TAE", "_GS"})
            for (const char* drg : {"", "_DRG", "_DRG_GS"})
                for (const char* v2 : {"", "_2V"}) {
                    // Empty parts vanish from the name: the plainest board is EINROHR_ECK_VERT, a
                    // full one ZWEIROHR_ECK_TAE_DRG_2V_VERT.
                    const QString name = QStringLiteral("%1_ECK%2%3%4_VERT").arg(pipe, first, drg, v2);
                    const BlockRow* row = FindRow(name);
                    ASSERT_NE(row, nullptr) << name.toStdString();
                    ++boards;
                    EXPECT_EQ(ConnectionTags(*row), "P1:P2");
                    QStringList nested;
                    // Only the presence of the two parts is asked for; further nested blocks and
                    // their order are left open.
                    for (const NestedDef& n : row->nested) nested << n.name;
                    EXPECT_TRUE(nested.contains(QString(pipe) == "EINROHR" ? "G_GZE" : "G_GZZ")) << name.toStdString();
                    EXPECT_TRUE(nested.contains("G_VB")) << name.toStdString();
                }
    // 2 pipes, 3 first parts, 3 middle parts and 2 endings make 36. The count notices when one of
    // the lists above gets shorter.
    EXPECT_EQ(boards, 36);
    // The junction block asks for sockets at both of its points.
    EXPECT_EQ(ConnectionTags(*FindRow("S_63")), "XWA:XWA");
    EXPECT_TRUE(NeedsJunction("XWA"));
}
