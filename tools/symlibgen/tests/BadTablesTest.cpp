// Malformed tables stop the run with the file, line and column of the fault,
// and the library already generated stays as it was.
#include "scheme/model/SgSymbolTypes.h"
#include "tools/symlibgen/Library.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace symlib;

namespace {

// The cases below address fields by their index in this header: 2 is the shape, 4 the points, 5
// the nested blocks, 7 the type.
const QStringList kHeader = {"name", "folders", "shape", "params", "points", "nested", "units", "type", "set"};
const QStringList kValve = {"S_VALVE", "sym:Sanitaer", "valve", "-", "P1@-3.125,0=XW;P2@3.125,0=XW", "-", "factor", "38", "road"};
const QStringList kBasin = {"S_WT", "sym:Sanitaer", "basin", "-", "KW@-0.75,0=KW;WW@0.75,0=WW;SW@0,0=SW", "-", "factor", "0", "road"};
const QStringList kPaletteHeader = {"generator", "page", "pagename", "order", "BlockName", "SlideName", "DisplayName",
                                    "HideButton", "UseSymbolFactor", "UseMedium", "Explode", "Height", "LayerComponent",
                                    "ConnMode"};
const QStringList kPaletteRow = {"Generator_Sanitary", "1988", "Trinkwasser", "1", "S_WT", "-", "Waschtisch", "0",
                                 "1", "1", "0", "850", "Verbraucher", "-"};

// Returns void because a gtest ASSERT leaves the function with a plain return; a failure ends this
// helper, not the test that called it.
void put(const QString& path, const QList<QStringList>& rows)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QStringList& r : rows) f.write((r.join('\t') + '\n').toUtf8());
}

// The column a field of the row starts in.
int columnOf(const QStringList& row, int field)
{
    int column = 1;
    // Counts as TsvFile does, each earlier field plus one for its tab, so the expected column
    // follows when a field gets longer.
    for (int i = 0; i < field; ++i) column += int(row[i].size()) + 1;
    return column;
}

struct TableSet {
    QList<QStringList> blocks{kHeader, kValve, kBasin};
    QList<QStringList> palette{kPaletteHeader, kPaletteRow};
    QList<QStringList> previews{{"name", "trades", "shape", "params"}};
    QList<QStringList> linetypes{{"name", "description", "pattern"}, {"VL", "Vorlauf ____", "15,-2"},
                                 {"TWZ", "Zirkulation __ ..", "8,-2,0,-1.5,0,-2"}};
    void write(const QString& dir) const
    {
        put(dir + "/linetypes.tsv", linetypes);
        put(dir + "/blocks.tsv", blocks);
        // families.tsv gets a header and no rows: ReadTables needs the file to exist, but no case
        // uses a family.
        QStringList familyHeader = kHeader;
        familyHeader << "values";
        put(dir + "/families.tsv", {familyHeader});
        put(dir + "/palette.tsv", palette);
        put(dir + "/previews.tsv", previews);
    }
};

// The same lookup that main gives the generator, so the types in the rows are checked against the
// real dictionary.
int dictionaryType(const QString& name) { return int(SG::GetSymbolType(CString(name))); }

QStringList with(QStringList row, int field, const QString& value)
{
    row[field] = value;
    return row;
}

} // namespace

// Writes each broken set to its own folder, then reads and checks it. The message must begin with
// the exact place and contain the given words.
TEST(SymlibBadTables, EachFaultNamesFileLineAndColumn)
{
    struct Case {
        const char* what;
        TableSet tables;
        const char* file;
        int line;
        int column;
        const char* words;
    };
    std::vector<Case> cases;
    const auto blockCase = [&](const char* what, const QStringList& row, int field, const char* words) {
        TableSet t;
        t.blocks[1] = row;
        cases.push_back({what, t, "blocks.tsv", 2, columnOf(row, field), words});
    };
    blockCase("unknown shape", with(kValve, 2, "ventil"), 2, "Unbekannte Form");
    blockCase("unknown folder", with(kValve, 1, "sym:Lueftung"), 1, "Unbekannter Ordner");
    // The point form allows an empty tag, so this reaches the message about the tag and not the
    // one about the form.
    blockCase("point without tag", with(kValve, 4, "@-3.125,0=XW"), 4, "keinen Tag");
    blockCase("junction not asked for", with(kValve, 4, "XWA@-3.125,0=;P2@3.125,0=XW"), 4, "Muffe");
    // The gas rule is tested before the junction rule, so the message is about gas although the
    // row asks for no junction either.
    blockCase("gas tag with A", with(kValve, 4, "G_A@-3.125,0=;P2@3.125,0=G_"), 4, "Gas");
    blockCase("TVK_ on a connection", with(kValve, 4, "TVK_P1@-3.125,0=;P2@3.125,0=XW"), 4, "TVK_");
    blockCase("point not a number", with(kValve, 4, "P1@links,0=XW"), 4, "TAG@x,y=Text");
    blockCase("bad units", with(kValve, 6, "zoll"), 6, "Einheit");
    blockCase("bad set", with(kValve, 8, "halb"), 8, "Satz");
    // The dictionary has 38 for S_VALVE; the message must name that number, not just the 39 of the
    // row.
    blockCase("type differs from the dictionary", with(kValve, 7, "39"), 7, "Symboltyp 38");
    blockCase("nested block unknown", with(kValve, 5, "X_FEHLT@0,0,0,1"), 5, "nicht in der Tabelle");
    {
        // A and B nest each other: the pictures would never end.
        TableSet t;
        const QStringList a = with(with(kValve, 0, "S_A"), 5, "S_B@0,0,0,1");
        t.blocks << a << with(with(with(kValve, 0, "S_B"), 5, "S_A@0,0,0,1"), 7, "0");
        t.blocks[1] = with(a, 7, "0");
        t.blocks.removeAt(3);
        cases.push_back({"blocks nesting each other", t, "blocks.tsv", 2, columnOf(a, 5), "enthält sich selbst"});
    }
    {
        TableSet t;
        t.blocks << kValve;
        cases.push_back({"duplicate name in one folder", t, "blocks.tsv", 4, 1, "doppelt"});
    }
    {
        TableSet t;
        // Seven of the nine fields remain. The fault is expected one past the last character,
        // where the next field's tab would be.
        QStringList shortRow = kValve.mid(0, 7);
        t.blocks[1] = shortRow;
        cases.push_back({"row too short", t, "blocks.tsv", 2, int(shortRow.join('\t').size()) + 1, "Felder"});
    }
    {
        TableSet t;
        t.palette[1] = with(kPaletteRow, 4, "S_OHNE_DATEI");
        cases.push_back({"palette entry without file or preview", t, "palette.tsv", 2, 1, "weder eine Blockdatei"});
    }
    {
        TableSet t;
        t.palette[1] = with(kPaletteRow, 11, "hoch");
        cases.push_back({"palette height not a number", t, "palette.tsv", 2, columnOf(kPaletteRow, 11), "keine Zahl"});
    }
    {
        // Connection tags of the palette: only for an entry without a block
        // file, and each must name a medium.
        QStringList header = kPaletteHeader;
        header << "AttrTags";
        TableSet t;
        const QStringList withFile = QStringList(kPaletteRow) << "KW:WW";
        t.palette = {header, withFile};
        cases.push_back({"palette tags beside a block file", t, "palette.tsv", 2, columnOf(withFile, 14), "Blockzeile"});
        TableSet u;
        // XY is in no tag rule. The preview added below gives the entry something to show, so that
        // the missing block file is not the fault.
        const QStringList noFile = QStringList(with(kPaletteRow, 4, "WWB_Neu")) << "KW:XY";
        u.palette = {header, noFile};
        u.previews << QStringList{"WWB_Neu", "Sanitaer", "tank", "-"};
        cases.push_back({"palette tag without a medium", u, "palette.tsv", 2, columnOf(noFile, 14), "kein Medium"});
    }
    const auto linetypeCase = [&](const char* what, const QStringList& row, int field, const char* words) {
        TableSet t;
        t.linetypes << row;
        cases.push_back({what, t, "linetypes.tsv", 4, columnOf(row, field), words});
    };
    linetypeCase("linetype name with a comma", {"V,L", "x", "1,-1"}, 0, "kein zulässiger Linientypname");
    linetypeCase("linetype name empty", {"", "x", "1,-1"}, 0, "kein zulässiger Linientypname");
    linetypeCase("linetype twice, other case", {"vl", "x", "1,-1"}, 0, "doppelt");
    linetypeCase("the built-in linetype", {"CONTINUOUS", "x", "1,-1"}, 0, "hat jede Zeichnung");
    linetypeCase("pattern not a number", {"NEU", "x", "8,-2,punkt"}, 2, "keine Zahl");
    linetypeCase("pattern empty", {"NEU", "x", ""}, 2, "keine Zahl");
    linetypeCase("pattern of only dots", {"NEU", "x", "0,0"}, 2, "keine Länge");
    linetypeCase("pattern of 13 elements", {"NEU", "x", "1,-1,1,-1,1,-1,1,-1,1,-1,1,-1,1"}, 2, "mehr als 12");
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        c.tables.write(dir.path());
        Tables tables;
        QString error;
        // CheckTables runs only if reading succeeded, so error comes from whichever step found the
        // fault.
        const bool ok = ReadTables(dir.path(), tables, error) && CheckTables(tables, error, dictionaryType);
        EXPECT_FALSE(ok) << c.what;
        // The colon at the end makes the column exact: without it, column 1 would also match 12.
        const QString where = QStringLiteral("Datei %1/%2, Zeile %3, Spalte %4:").arg(dir.path(), c.file).arg(c.line).arg(c.column);
        EXPECT_TRUE(error.startsWith(where)) << c.what << ": " << error.toStdString() << "\n expected " << where.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.words))) << c.what << ": " << error.toStdString();
    }
}

TEST(SymlibBadTables, TheGoodSetPasses)
{
    // The cases above break one cell each of this set; it must pass itself,
    // or they would prove nothing.
    QTemporaryDir dir;
    TableSet().write(dir.path());
    Tables tables;
    QString error;
    EXPECT_TRUE(ReadTables(dir.path(), tables, error) && CheckTables(tables, error, dictionaryType)) << error.toStdString();
}

// Runs the real program twice into the same folder, first with good tables and then with a broken
// one. The second run must fail and leave the valve drawing of the first byte for byte.
TEST(SymlibBadTables, AFailedRunReplacesNothing)
{
    QTemporaryDir dir;
    const QString tables = dir.filePath("tables");
    const QString out = dir.filePath("library");
    QDir().mkpath(tables);
    TableSet good;
    good.write(tables);
    QProcess run;
    run.start(QStringLiteral(SYMLIB_GENERATOR), {"--tables", tables, "--out", out});
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QString valve = out + "/Standard/Symbol Toolbars/Sanitaer/Symbols/S_VALVE.dxf";
    QFile before(valve);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray content = before.readAll();
    before.close();

    TableSet bad;
    bad.blocks[1] = with(kValve, 2, "ventil");
    // The tables are overwritten in place, so the second run differs from the first only in the
    // valve's shape.
    bad.write(tables);
    run.start(QStringLiteral(SYMLIB_GENERATOR), {"--tables", tables, "--out", out});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_NE(run.exitCode(), 0);
    const QString message = QString::fromUtf8(run.readAllStandardError());
    EXPECT_TRUE(message.contains("blocks.tsv, Zeile 2, Spalte")) << message.toStdString();
    QFile after(valve);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), content);
    EXPECT_TRUE(QFile::exists(out + "/Standard/Symbol Toolbars/Sanitaer/Symbols/S_WT.dxf"));
    EXPECT_FALSE(QFile::exists(out + ".new")) << "a half-written folder was left";
}
