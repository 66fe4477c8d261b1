// Extended data as files bring it: on the tables read before the
// application table, on that table and its records, in files without one,
// naming applications the file registers later or never. Every such file
// is read, its extended data names the application's record, and the
// drawing is written and read back the same.
#include "ArxDxfSupport.h"
#include "ArxTestSupport.h"

#include "platform/arx/DxfReader.h"
#include "platform/arx/DxfWriter.h"
#include "platform/arx/ResBuf.h"

#include <algorithm>

namespace {

struct XDataFile {
    const char* name;
    std::string text;
    Adesk::UInt64 carrier;    // handle of the object with the extended data
    const char16_t* app;      // the application it names
    Adesk::UInt64 appHandle;  // the file's record of it; 0: registered on reading
    const char16_t* value;    // its one text; nullptr: no extended data is kept
};

const std::string kTables = "  0\nSECTION\n  2\nTABLES\n";
const std::string kEnd = "  0\nENDSEC\n  0\nEOF\n";

std::string appTable(const std::string& head, const std::string& records)
{
    return "  0\nTABLE\n  2\nAPPID\n  5\n9\n" + head + records + "  0\nENDTAB\n";
}

std::string appRecord(const char* handle, const char* name, const std::string& xdata = "")
{
    return std::string("  0\nAPPID\n  5\n") + handle + "\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n  2\n" +
           name + "\n 70\n0\n" + xdata;
}

std::string xdata(const char* app, const char* text)
{
    return std::string("1001\n") + app + "\n1000\n" + text + "\n";
}

std::vector<XDataFile> files()
{
    const std::string ltype = "  0\nTABLE\n  2\nLTYPE\n  5\n5\n  0\nLTYPE\n  5\n20\n  2\nDASHED2\n 70\n0\n" +
                              xdata("TORVEK", "ltype") + "  0\nENDTAB\n";
    const std::string layer = "  0\nTABLE\n  2\nLAYER\n  5\n2\n  0\nLAYER\n  5\n30\n  2\nL1\n 70\n0\n 62\n7\n  6\n"
                              "Continuous\n";
    return {
        {"on_the_application_table_unregistered", kTables + appTable(xdata("TORVEK", "head"), "") + kEnd, 0x9,
         u"TORVEK", 0, u"head"},
        {"on_the_application_table_registered_by_its_record",
         kTables + appTable(xdata("TORVEK", "head"), appRecord("12", "TORVEK")) + kEnd, 0x9, u"TORVEK", 0x12,
         u"head"},
        {"on_a_record_naming_a_later_record",
         kTables + appTable("", appRecord("12", "ACAD", xdata("TORVEK", "rec")) + appRecord("13", "TORVEK")) + kEnd,
         0x12, u"TORVEK", 0x13, u"rec"},
        {"on_a_linetype_read_before_the_application_table",
         kTables + ltype + appTable("", appRecord("12", "TORVEK")) + kEnd, 0x20, u"TORVEK", 0x12, u"ltype"},
        {"on_a_linetype_naming_an_application_nowhere_registered", kTables + ltype + kEnd, 0x20, u"TORVEK", 0,
         u"ltype"},
        {"on_a_layer_in_a_file_without_application_table",
         kTables + layer + xdata("TVK_TW_BT", "layer") + "  0\nENDTAB\n" + kEnd, 0x30, u"TVK_TW_BT", 0, u"layer"},
        {"without_application_name", kTables + layer + xdata("", "lost") + "  0\nENDTAB\n" + kEnd, 0x30, u"", 0,
         nullptr},
        {"on_an_entity", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\n40\n  8\n0\n" + xdata("TORVEK", "line") + kEnd,
         0x40, u"TORVEK", 0, u"line"},
    };
}

// The one text of the object's extended data of app; empty when it has none.
std::u16string xdataText(AcDbDatabase& db, Adesk::UInt64 handle, const char16_t* app)
{
    AcDbObjectId id;
    if (db.getAcDbObjectId(id, false, AcDbHandle(handle)) != Acad::eOk) return u"<no object>";
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) return u"<not opened>";
    resbuf* rb = obj->xData(nullptr);
    obj->close();
    std::u16string text;
    if (rb && rb->restype == 1001 && std::u16string_view(rb->resval.rstring) == app && rb->rbnext &&
        rb->rbnext->restype == 1000 && !rb->rbnext->rbnext)
        text = rb->rbnext->resval.rstring;
    else if (rb)
        text = u"<other extended data>";
    acutRelRb(rb);
    return text;
}

AcDbObjectId appRecordOf(AcDbDatabase& db, const char16_t* app)
{
    AcDbRegAppTable* table = nullptr;
    if (db.getRegAppTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    table->getAt(app, id);
    table->close();
    return id;
}

} // namespace

TEST(DxfExtendedDataRead, ApplicationsAreFoundOrRegisteredWhereverTheExtendedDataStands)
{
    for (const XDataFile& f : files()) {
        SCOPED_TRACE(f.name);
        AcDbDatabase db;
        DxfReadReport report;
        ASSERT_EQ(dxfReadFromString(db, f.text, report), Acad::eOk) << report.error;
        const AcDbObjectId app = appRecordOf(db, f.app);
        if (!f.value) {
            EXPECT_EQ(xdataText(db, f.carrier, f.app), u"");
            EXPECT_TRUE(noted(report.notes, "ohne Anwendungsnamen"));
            continue;
        }
        EXPECT_EQ(xdataText(db, f.carrier, f.app), f.value);
        ASSERT_FALSE(app.isNull());
        if (f.appHandle) {
            EXPECT_EQ(app.handle(), AcDbHandle(f.appHandle));
        }
        EXPECT_EQ(noted(report.notes, "war nicht registriert"), f.appHandle == 0);

        AcDbDatabase again(false);
        DxfReadReport second;
        ASSERT_EQ(dxfReadFromString(again, dxfWriteToString(db), second), Acad::eOk) << second.error;
        EXPECT_EQ(xdataText(again, f.carrier, f.app), f.value);
        EXPECT_EQ(appRecordOf(again, f.app).handle(), app.handle());
        EXPECT_FALSE(noted(second.notes, "war nicht registriert"));
    }
}

TEST(DxfExtendedDataRead, AnEmptyApplicationNameOnTheApplicationTableIsPassedOver)
{
    // The application table's own head names an application without a name
    // and carries nothing for it.
    const std::string text = kTables + "  0\nTABLE\n  2\nAPPID\n1001\n\n  0\nENDTAB\n" + kEnd;
    AcDbDatabase db;
    DxfReadReport report;
    ASSERT_EQ(dxfReadFromString(db, text, report), Acad::eOk) << report.error;
    EXPECT_FALSE(noted(report.notes, "war nicht registriert"));
    EXPECT_FALSE(appRecordOf(db, u"ACAD").isNull());
}

TEST(DxfExtendedDataRead, IntegersWrittenAsWholeRealsAreRead)
{
    struct Case {
        const char* read;
        const char* written;
    };
    const Case cases[] = {
        {"7.0", "7"},
        {" 1e3 ", "1000"},
        {"-9223372036854775808.0", "-9223372036854775808"}, // the least 64-bit integer
        {"9223372036854774784.0", "9223372036854774784"},   // the largest real below 2^63
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        const std::string text = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\n40\n  8\n0\n1001\nACAD\n1071\n" +
                                 std::string(c.read) + "\n" + kEnd;
        AcDbDatabase db;
        DxfReadReport report;
        ASSERT_EQ(dxfReadFromString(db, text, report), Acad::eOk) << report.error;
        EXPECT_NE(dxfWriteToString(db).find("1071\n" + std::string(c.written) + "\n"), std::string::npos);
    }
}
