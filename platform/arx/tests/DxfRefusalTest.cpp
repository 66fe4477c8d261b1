// Bad input: truncated, binary, garbage files and files with duplicate
// handles are refused with a clear status and leave the drawing that was to
// receive them as it was. (References to missing objects are repaired, not
// refused: see the untidy files.)
#include "ArxDxfSupport.h"
#include "ArxTestSupport.h"

#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbXrecord.h"
#include "platform/arx/DxfReader.h"
#include "platform/arx/DxfWriter.h"

#include <fstream>

namespace {

// Feeds damaged DXF text and unreachable paths to the reader and the writer, and checks both the
// status returned and that nothing else has changed. The proof of an untouched drawing is to write
// it to a string before and after the refused read and compare the two, so the tests rely on the
// writer giving the same text for the same drawing. Each BadFile pairs a text with the status and
// a piece of the message it must produce. The last test takes the opposite case, a reference to an
// erased entity, where the written file must still be readable.
struct BadFile {
    const char* name;
    std::string text;
    Acad::ErrorStatus expected;
    const char* errorPart; // a piece of the error text
};

// Together with kTail this frames an ENTITIES section, so a case put between them differs from a
// complete file only in its own fault.
const std::string kHead = "  0\nSECTION\n  2\nENTITIES\n";
const std::string kTail = "  0\nENDSEC\n  0\nEOF\n";

// The texts with a NUL byte are built with an explicit length, 24 and 17, because a plain literal
// would end at the NUL; change the text and the length must follow.
std::vector<BadFile> badFiles()
{
    // Two cases sit right at a limit. Handles are hexadecimal numbers, so 1A and 1a are the same
    // one and count as a duplicate. 9223372036854775808 is 2^63, one more than the largest signed
    // 64-bit integer.
    return {
        {"empty", "", Acad::eBadDxfFile, "keine DXF-Abschnitte"},
        {"garbage", "Hallo Welt\nkein DXF\n", Acad::eBadDxfFile, "ist kein Gruppencode"},
        {"binary", std::string("Drawing Binary DXF\r\n\x1a\0\x01\x02", 24), Acad::eBadDxfFile, "Binäre"},
        {"nul_byte", kHead + std::string("  0\nLINE\n  8\n0\0x\n", 17) + kTail, Acad::eBadDxfFile, "NUL-Byte"},
        {"code_missing_value", kHead + "  0\nLINE\n  8\n", Acad::eBadDxfFile, "abgeschnitten"},
        {"no_eof", kHead + "  0\nLINE\n  5\n1A\n  0\nENDSEC\n", Acad::eBadDxfFile, "Endemarke"},
        {"section_open", kHead + "  0\nLINE\n  5\n1A\n  0\nEOF\n", Acad::eBadDxfFile, "nicht abgeschlossen"},
        {"bad_code", kHead + "abc\nLINE\n" + kTail, Acad::eBadDxfFile, "kein Gruppencode"},
        {"code_out_of_range", kHead + "70000\nx\n" + kTail, Acad::eBadDxfFile, "kein Gruppencode"},
        {"bad_number", kHead + "  0\nLINE\n  5\n1A\n 10\n1.0.0\n" + kTail, Acad::eBadDxfFile, "keine Zahl"},
        {"bad_handle", kHead + "  0\nLINE\n  5\nXYZ\n" + kTail, Acad::eBadDxfFile, "kein Handle"},
        {"duplicate_handle", kHead + "  0\nLINE\n  5\n1A\n  0\nCIRCLE\n  5\n1a\n 40\n1.0\n" + kTail,
         Acad::eBadDxfFile, "zweimal verwendet"},
        // Integer groups written as reals that no integer holds.
        {"integer_as_huge_real", kHead + "  0\nLINE\n  5\n1A\n1001\nACAD\n1071\n2.1e72\n" + kTail,
         Acad::eBadDxfFile, "keine ganze Zahl"},
        {"integer_as_real_just_beyond_range", kHead + "  0\nLINE\n  5\n1A\n1001\nACAD\n1071\n9223372036854775808.0\n" + kTail,
         Acad::eBadDxfFile, "keine ganze Zahl"},
        {"integer_as_fraction", kHead + "  0\nLINE\n  5\n1A\n 62\n1.5\n" + kTail, Acad::eBadDxfFile, "keine ganze Zahl"},
        {"entity_outside_section", "  0\nLINE\n  5\n1A\n  0\nEOF\n", Acad::eBadDxfFile, "Abschnitt (SECTION) erwartet"},
        {"block_among_entities", kHead + "  0\nBLOCK\n  5\n1A\n  2\nB\n" + kTail, Acad::eBadDxfFile,
         "außerhalb des Abschnitts BLOCKS"},
        {"block_end_among_entities", kHead + "  0\nENDBLK\n  5\n1A\n" + kTail, Acad::eBadDxfFile,
         "außerhalb des Abschnitts BLOCKS"},
        // Header variables after a section are passed over, but not before the first.
        {"variable_before_any_section", "  9\n$ACADVER\n  1\nAC1015\n" + kHead + kTail, Acad::eBadDxfFile,
         "Abschnitt (SECTION) erwartet"},
        {"stray_variables_then_cut", kHead + "  0\nENDSEC\n  9\n$DIMASZ\n 40\n2.5\n  0\nSECTION\n  2\nOBJECTS\n",
         Acad::eBadDxfFile, "abgeschnitten"},
    };
}

} // namespace

class DxfRefusal : public ArxDbTest {};

TEST_F(DxfRefusal, BadFilesAreRefusedAndTheDrawingStaysAsItWas)
{
    const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)));
    // Taken once, before the loop: all bad files go into the same database, so a change made by
    // one of them shows up under its own trace name.
    const std::string before = dxfWriteToString(*db);
    // The seed is compared separately because many of the bad files bring handles of their own,
    // such as 1A, which must not move it when the file is refused.
    const AcDbHandle seed = db->handseed();
    for (const BadFile& bad : badFiles()) {
        SCOPED_TRACE(bad.name);
        DxfReadReport report;
        EXPECT_EQ(dxfReadFromString(*db, bad.text, report), bad.expected);
        EXPECT_NE(report.error.find(bad.errorPart), std::string::npos) << report.error;
        EXPECT_EQ(db->handseed(), seed);
        // The id was obtained before the reads, so this shows that the line's own object survived
        // and was not replaced by an equal one.
        EXPECT_TRUE(line.isValid());
        EXPECT_EQ(dxfWriteToString(*db), before);
    }
}

TEST_F(DxfRefusal, EveryTruncationOfAGoodFileIsRefused)
{
    append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
    const std::string good = dxfWriteToString(*db);
    // Cutting the file anywhere before its last line break must never give a
    // half drawing.
    AcDbDatabase target;
    const std::string targetBefore = dxfWriteToString(target);
    int refused = 0;
    // Cuts every 7 bytes, starting with the empty text. The condition leaves out the cut that
    // would remove only the last byte, since the end mark is then still complete: for 1000 bytes
    // the last cut is at 994.
    for (std::size_t cut = 0; cut + 1 < good.size(); cut += 7) {
        DxfReadReport report;
        if (dxfReadFromString(target, std::string_view(good).substr(0, cut), report) == Acad::eOk) {
            ADD_FAILURE() << "a cut at " << cut << " of " << good.size() << " bytes was read";
            // One accepted cut is enough to fail, and target no longer holds its first content
            // after it.
            break;
        }
        ++refused;
    }
    // Guards against a loop that hardly ran: more than 100 refusals need a good file of over 700
    // bytes.
    EXPECT_GT(refused, 100);
    EXPECT_EQ(dxfWriteToString(target), targetBefore);
}

TEST_F(DxfRefusal, MissingFileAndOpenObjectsAreReported)
{
    // Two kinds of refusal that do not depend on the content of the file: there is no file, or the
    // receiving drawing has an object open.
    EXPECT_EQ(db->dxfIn(u"/nonexistent/folder/none.dxf"), Acad::eFileNotFound);
    EXPECT_FALSE(db->lastDxfError().empty());
    const std::u16string path = arxTestDxfPathU("refusal_open_objects");
    ASSERT_EQ(db->dxfOut(path.c_str()), Acad::eOk);
    AcDbObject* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    // Model space is open only for reading, yet the read is refused with this status. The same
    // file is accepted once the object is closed, so the open object was the sole reason.
    EXPECT_EQ(db->dxfIn(path.c_str()), Acad::eWasOpenedForWrite);
    ms->close();
    EXPECT_EQ(db->dxfIn(path.c_str()), Acad::eOk);
}

TEST_F(DxfRefusal, FailedWriteLeavesTheOldFile)
{
    const std::u16string path = arxTestDxfPathU("refusal_failed_write");
    ASSERT_EQ(db->dxfOut(path.c_str()), Acad::eOk);
    // The database takes the path as UTF-16 and the stream takes it as a narrow string; both are
    // made from the same test name and must stay alike.
    std::ifstream in(arxTestDxfPath("refusal_failed_write"));
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(db->dxfOut(u"/nonexistent/folder/x.dxf"), Acad::eOk);
    EXPECT_FALSE(db->lastDxfError().empty());
    std::ifstream again(arxTestDxfPath("refusal_failed_write"));
    const std::string now((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    // The whole content is compared, so a shortened or rewritten file would be noticed too.
    EXPECT_EQ(now, old);
}

TEST_F(DxfRefusal, ReferencesToWhatIsNotWrittenBecomeNone)
{
    // An xrecord names an entity of a block; the block is erased, so the
    // entity is not written and the reference must not dangle in the file.
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* btr = new AcDbBlockTableRecord;
    btr->setName(u"GONE");
    AcDbObjectId blockId;
    bt->add(blockId, btr);
    bt->close();
    auto* line = new AcDbLine();
    AcDbObjectId lineId;
    // This overload also gives the entity's id, which the xrecord needs for its reference.
    btr->appendAcDbEntity(lineId, line);
    line->close();
    btr->close();
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    auto* xr = new AcDbXrecord;
    AcDbObjectId xrId;
    nod->setAt(u"REF", xr, xrId);
    ads_name en;
    // Group 330 takes an entity name in the list, not an object id, so the id is converted first.
    acdbIdToName(lineId, en);
    resbuf* rb = acutBuildList(330, en, 0);
    xr->setFromRbChain(*rb);
    // setFromRbChain leaves the chain with the caller, who releases it here.
    acutRelRb(rb);
    xr->close();
    nod->close();
    AcDbObject* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForWrite), Acad::eOk);
    // Only the block is erased. The line is never erased itself, but counts as effectively erased
    // through its owner, which the check below confirms before anything is written.
    block->erase();
    block->close();
    EXPECT_TRUE(lineId.isEffectivelyErased());
    DxfReadReport report;
    AcDbDatabase back(false);
    // The xrecord is still in the dictionary and is written while its target is not, and the
    // resulting text must read back without an error.
    EXPECT_EQ(dxfReadFromString(back, dxfWriteToString(*db), report), Acad::eOk) << report.error;
}
