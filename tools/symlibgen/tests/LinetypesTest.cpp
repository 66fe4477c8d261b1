// The linetypes the drawings load by name come from the shipped linetype
// file, reached through the name "acadiso.lin" of the install folder.
#include "platform/arx/AcDbLinetypeTable.h"
#include "platform/cadkit/tvkLineTypeUtil.h"
#include "tools/symlibgen/tests/SymlibTestSupport.h"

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
