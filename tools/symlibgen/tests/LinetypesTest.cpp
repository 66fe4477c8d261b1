// The linetypes the drawings load by name come from the linetype file the
// generator writes from its table, reached through the name "acadiso.lin"
// of the install folder.
#include "platform/arx/AcDbLinetypeTable.h"
#include "platform/cadkit/LinetypeFile.h"
#include "platform/cadkit/tvkLineTypeUtil.h"
#include "tools/symlibgen/LinetypesOut.h"
#include "tools/symlibgen/tests/SymlibTestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace symlib;

class SymlibLinetypes : public LibraryTest {};

TEST_F(SymlibLinetypes, EveryNameLoadsFromTheInstallFolderAndTheDrawingSavesClean)
{
    QString file = SupportFolder() + "Install/acadiso.lin";
    file.replace('/', '\\');
    for (const char* name : {"ACAD_ISO02W100", "TWW", "TWZ", "TWR", "SWL", "VL", "RL", "STRICHPUNKT", "VERDECKT",
                             "Continuous"}) {
        const AcDbObjectId id = tvkLineTypeUtil::getTypeId(CString(name), db.get(), true, CString(file));
        ASSERT_FALSE(id.isNull()) << name;
        AcDbLinetypeTableRecord* record = nullptr;
        ASSERT_EQ(acdbOpenObject(record, id, AcDb::kForRead), Acad::eOk) << name;
        const ACHAR* got = nullptr;
        record->getName(got);
        EXPECT_EQ(QString::fromStdU16String(got), QString::fromUtf8(name));
        record->close();
    }
    EXPECT_TRUE(tvkLineTypeUtil::getTypeId(CString("GIBT_ES_NICHT"), db.get(), true, CString(file)).isNull());
    // The audit test reads what is written here.
    QTemporaryDir fallback;
    const QString dir = qEnvironmentVariableIsSet("SYMLIB_AUDIT_DIR") ? qEnvironmentVariable("SYMLIB_AUDIT_DIR") : fallback.path();
    EXPECT_EQ(db->dxfOut((dir + "/linetypes.dxf").toStdU16String().c_str()), Acad::eOk);
}

TEST_F(SymlibLinetypes, TheInstallFolderHoldsTheTablesLinetypesAsGenerated)
{
    const QString file = SupportFolder() + "Install/linetypes.lin";
    // The support folder links the generated file, not one of the source tree.
    EXPECT_TRUE(QFileInfo(file).canonicalFilePath().endsWith("/symlib/library/" + LinetypeFilePath()))
        << QFileInfo(file).canonicalFilePath().toStdString();
    LinetypeFile read;
    ASSERT_TRUE(read.load(CString(file)));
    const std::vector<LinetypeRow>& rows = SourceTables().linetypes;
    ASSERT_EQ(read.definitions().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LinetypeDefinition& def = read.definitions()[i];
        EXPECT_EQ(def.name.ToQString(), rows[i].name);
        EXPECT_EQ(def.description.ToQString(), rows[i].description);
        EXPECT_EQ(def.dashes, rows[i].pattern) << rows[i].name.toStdString();
    }
    for (const char* medium : {"TWW", "TWZ", "TWR", "SWL", "VL", "RL"})
        EXPECT_NE(read.find(CString(medium)), nullptr) << medium;
}

TEST(SymlibLinetypeFile, PatternsKeepTheirDigitsAndFractions)
{
    LinetypeRow row;
    row.name = "FEIN";
    row.description = "fein, mit Komma";
    // Also lengths with more digits than a short number format keeps.
    row.pattern = {12.5, -0.25, 0, -1e-3, 1234567.125, 0.1 + 0.2, -8.11111111111111e46, 1.0 / 3.0};
    LinetypeFile read;
    read.parse(LinetypeFileText({row}));
    ASSERT_EQ(read.definitions().size(), 1u);
    EXPECT_EQ(read.definitions()[0].description, CString("fein, mit Komma"));
    EXPECT_EQ(read.definitions()[0].dashes, row.pattern);
}
