// Every block of the tables, as the program loads it: through BlockDefLoad
// at the Windows-style ".dwg" path the drawing builds, named after its file,
// with the row's points as attribute definitions and its nested blocks; an
// insertion gets one attribute per definition where the reference puts it.
#include "platform/arx/AcDbAttribute.h"
#include "platform/arx/AcDbAttributeDefinition.h"
#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbObjectIterator.h"
#include "platform/cadkit/BlockInsert.h"
#include "platform/cadkit/BlockLoad.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "tools/symlibgen/BlockDrawing.h"
#include "tools/symlibgen/tests/SymlibTestSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace symlib;

namespace {

// Plain copies of an attribute definition's values, which stay usable after the entity and its
// block are closed.
struct ReadDef {
    QString tag, text, prompt;
    bool invisible = false, preset = false;
    double x = 0, y = 0, height = 0;
};

// The lists keep the order of the entities in the block, because the tests compare them with the
// table by position.
struct ReadBlock {
    QString name;
    std::vector<ReadDef> defs;
    QStringList nested;
    int entities = 0;
    QStringList badColour; // entities that break the layer and colour rule
};

// Needs a null-terminated string; a null pointer must not be passed in.
QString q(const ACHAR* s) { return QString::fromStdU16String(std::u16string(s)); }

// Walks the block once and copies out what the tests compare. If the block cannot be opened the
// result stays empty, which the caller notices by the missing name and the entity count of 0.
ReadBlock readBlock(AcDbObjectId id)
{
    ReadBlock out;
    AcDbBlockTableRecord* btr = nullptr;
    if (acdbOpenObject(btr, id, AcDb::kForRead) != Acad::eOk) return out;
    const ACHAR* name = nullptr;
    btr->getName(name);
    out.name = q(name);
    AcDbBlockTableRecordIterator* it = nullptr;
    btr->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e) != Acad::eOk) continue;
        ++out.entities;
        const QString layer = tvkLayerUtil::getLayername(e->layerId()).ToQString();
        // Layer 0 with colour index 0 (by block) lets an entity take the layer and colour of its
        // insertion. Anything else would keep its own look in the drawing, so it is noted with its
        // class, layer and colour.
        if (!(layer == "0" && e->colorIndex() == 0))
            out.badColour << QStringLiteral("%1 on %2 colour %3").arg(q(e->isA()->name())).arg(layer).arg(e->colorIndex());
        if (auto* def = AcDbAttributeDefinition::cast(e)) {
            out.defs.push_back({q(def->tagConst()), q(def->textStringConst()), q(def->promptConst()), def->isInvisible(),
                                def->isPreset(), def->position().x, def->position().y, def->height()});
        } else if (auto* ref = AcDbBlockReference::cast(e)) {
            out.nested << getBlockname(ref).ToQString();
        }
        e->close();
    }
    // The iterator made by newIterator belongs to the caller and is deleted before the block it
    // walks is closed.
    delete it;
    btr->close();
    return out;
}

// Turns a folder key such as "sym:Heizung" and a block name into the path handed to BlockDefLoad.
// It asks for ".dwg" although the library holds ".dxf" files, so the loader has to find the one by
// the name of the other.
QString programPath(const QString& folderKey, const QString& name)
{
    QString path = SupportFolder() + FolderPath(folderKey) + '/' + name + ".dwg";
    return path.replace('/', '\\');
}

} // namespace

class SymlibReadBack : public LibraryTest {};

TEST_F(SymlibReadBack, EveryRowLoadsWithItsPointsAndNestedBlocks)
{
    int files = 0;
    for (const BlockRow& row : SourceTables().blocks) {
        // The expected points are built straight from the row, without a file, and then compared
        // with what comes back from each folder's file.
        ShapeOut geometry;
        QString why;
        ASSERT_TRUE(RowGeometry(row, geometry, why)) << why.toStdString();
        const bool label = IsLabelRow(row);
        for (const QString& folder : row.folders) {
            SCOPED_TRACE((row.name + " in " + folder).toStdString());
            // A row has the same block name in each of its folders. A new database per folder
            // makes sure the definition comes from this file and not from one loaded before.
            db = std::make_unique<AcDbDatabase>(true, true);
            // The assignment above destroyed the previous database, so the working database must
            // be moved to the new one before BlockDefLoad, which is given no database of its own.
            acdbHostApplicationServices()->setWorkingDatabase(db.get());
            const AcDbObjectId id = BlockDefLoad(CString(programPath(folder, row.name)), CString());
            ASSERT_FALSE(id.isNull());
            ++files;
            const ReadBlock block = readBlock(id);
            EXPECT_EQ(block.name, row.name);
            EXPECT_GT(block.entities, 0);
            EXPECT_TRUE(block.badColour.isEmpty()) << block.badColour.join(", ").toStdString();
            // The sizes must agree before the loop, which uses one index for both lists.
            ASSERT_EQ(block.defs.size(), geometry.points.size());
            for (size_t i = 0; i < block.defs.size(); ++i) {
                const ReadDef& d = block.defs[i];
                const PointDef& p = geometry.points[i];
                EXPECT_EQ(d.tag, p.tag);
                EXPECT_EQ(d.text, p.text) << p.tag.toStdString();
                EXPECT_NEAR(d.x, p.x, 1e-9) << p.tag.toStdString();
                EXPECT_NEAR(d.y, p.y, 1e-9) << p.tag.toStdString();
                // Label fields are visible and not preset; connection points are hidden and
                // preset. Prompt and height are checked for connection points only.
                EXPECT_EQ(d.invisible, !label) << p.tag.toStdString();
                EXPECT_EQ(d.preset, !label) << p.tag.toStdString();
                if (!label) {
                    EXPECT_EQ(d.prompt, p.text) << p.tag.toStdString();
                    EXPECT_DOUBLE_EQ(d.height, row.millimetres ? 1.0 : 0.25) << p.tag.toStdString();
                }
            }
            QStringList nested;
            for (const NestedDef& n : row.nested) nested << n.name;
            // Compares names with order and repeats, so a nested block that is missing, doubled or
            // moved in the sequence fails.
            EXPECT_EQ(block.nested, nested);
        }
    }
    EXPECT_GT(files, 40);
}

TEST_F(SymlibReadBack, AnInsertionCarriesEveryPointWhereTheReferencePutsIt)
{
    // A turn of 30 degrees, a scale other than 1 and a base point off the origin, so that leaving
    // out one part of the transformation shows in the positions.
    const double rotation = M_PI / 6, scale = 25;
    const AcGePoint3d at(1000, 500, 0);
    for (const BlockRow& row : SourceTables().blocks) {
        if (row.folders.isEmpty()) continue;
        SCOPED_TRACE(row.name.toStdString());
        ShapeOut geometry;
        QString why;
        ASSERT_TRUE(RowGeometry(row, geometry, why));
        const AcDbObjectId def = BlockDefLoad(CString(programPath(row.folders.front(), row.name)), CString());
        ASSERT_FALSE(def.isNull());
        const AcDbObjectId ref = TorvekInsert(def, AcDbObjectId::kNull, at, rotation, AcGeScale3d(scale));
        ASSERT_FALSE(ref.isNull());
        AcDbBlockReference* open = nullptr;
        ASSERT_EQ(acdbOpenObject(open, ref, AcDb::kForRead), Acad::eOk);
        // The caller owns the attribute iterator; the smart pointer also frees it when an ASSERT
        // leaves the test early.
        std::unique_ptr<AcDbObjectIterator> it(open->attributeIterator());
        size_t n = 0;
        for (; !it->done(); it->step(), ++n) {
            AcDbAttribute* att = nullptr;
            ASSERT_EQ(acdbOpenObject(att, it->objectId(), AcDb::kForRead), Acad::eOk);
            // Stops at a surplus attribute before it is used as an index; the comparison after the
            // loop catches attributes that are missing.
            ASSERT_LT(n, geometry.points.size());
            const PointDef& p = geometry.points[n];
            EXPECT_EQ(q(att->tagConst()), p.tag);
            // Scale first, then turn, then shift to the base point. The point (3.125, 0) becomes
            // 78.125 long and lands at about (1067.658, 539.0625).
            const double x = at.x + scale * (p.x * std::cos(rotation) - p.y * std::sin(rotation));
            const double y = at.y + scale * (p.x * std::sin(rotation) + p.y * std::cos(rotation));
            EXPECT_NEAR(att->position().x, x, 1e-6) << p.tag.toStdString();
            EXPECT_NEAR(att->position().y, y, 1e-6) << p.tag.toStdString();
            att->close();
        }
        open->close();
        EXPECT_EQ(n, geometry.points.size());
    }
}

namespace {

// Both lists are in the coordinates of the outer block, so pump points and line ends can be
// compared directly.
struct PumpOnLine {
    std::vector<AcGePoint3d> pumpPoints; // the nested pump's points in the block
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
};

// Collects the lines that lie directly in the block and the attribute points of its nested
// H_PUMP2. Lines inside nested blocks are not collected. A block that cannot be opened gives empty
// lists, which the caller's count of two points rejects.
PumpOnLine readPumpAndLines(AcDbObjectId block)
{
    PumpOnLine out;
    AcDbBlockTableRecord* btr = nullptr;
    if (acdbOpenObject(btr, block, AcDb::kForRead) != Acad::eOk) return out;
    AcDbBlockTableRecordIterator* it = nullptr;
    btr->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e) != Acad::eOk) continue;
        if (auto* line = AcDbLine::cast(e)) out.lines.emplace_back(line->startPoint(), line->endPoint());
        if (auto* ref = AcDbBlockReference::cast(e); ref && getBlockname(ref) == CString("H_PUMP2")) {
            // Maps the pump's own coordinates into the outer block. For a pump upright at (-3,
            // 16), its points at 3.125 either side of the centre come out at (-3, 12.875) and (-3,
            // 19.125).
            const AcGeMatrix3d xform = ref->blockTransform();
            AcDbBlockTableRecord* pump = nullptr;
            if (acdbOpenObject(pump, ref->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
                AcDbBlockTableRecordIterator* pit = nullptr;
                pump->newIterator(pit);
                for (; !pit->done(); pit->step()) {
                    AcDbEntity* pe = nullptr;
                    if (pit->getEntity(pe) != Acad::eOk) continue;
                    if (auto* def = AcDbAttributeDefinition::cast(pe)) out.pumpPoints.push_back(def->position().transformBy(xform));
                    pe->close();
                }
                delete pit;
                pump->close();
            }
        }
        e->close();
    }
    delete it;
    btr->close();
    return out;
}

} // namespace

// The drawing takes the pump out of an exploded generator and joins the two
// lines that end at its points; a line running through the pump would leave
// nothing to join.
TEST_F(SymlibReadBack, AGeneratorsFlowLineEndsAtItsPumpsPointsInTwoPieces)
{
    // The four generators place flow, return and pump alike, so one set of numbers serves them
    // all.
    for (const char* name : {"X_KESSELKomponente_V", "X_WP_V", "X_Pelletkessel_Puffer_Solar", "X_Therme_Puffer_Solar"}) {
        SCOPED_TRACE(name);
        const BlockRow* row = FindRow(name);
        ASSERT_NE(row, nullptr);
        const AcDbObjectId id = BlockDefLoad(CString(programPath(row->folders.front(), row->name)), CString());
        ASSERT_FALSE(id.isNull());
        const PumpOnLine read = readPumpAndLines(id);
        // Exactly one pump with two points; a second H_PUMP2 in the block would bring the count to
        // four.
        ASSERT_EQ(read.pumpPoints.size(), 2u);
        // The flow connection "VL" of the table: its line runs 8 units down
        // from (-3, 20); the pump sits at (-3, 16) turned upright, its points
        // 3.125 below and above its centre.
        const double x = -3, top = 20, bottom = 12;
        // Which of the two points is the lower one depends on the way the pump is turned, so the
        // heights are sorted before they are compared.
        std::vector<double> pumpY = {read.pumpPoints[0].y, read.pumpPoints[1].y};
        std::sort(pumpY.begin(), pumpY.end());
        EXPECT_NEAR(read.pumpPoints[0].x, x, 1e-9);
        EXPECT_NEAR(read.pumpPoints[1].x, x, 1e-9);
        EXPECT_NEAR(pumpY[0], 16 - 3.125, 1e-9);
        EXPECT_NEAR(pumpY[1], 16 + 3.125, 1e-9);
        std::vector<std::pair<double, double>> onFlow; // vertical lines at the flow's x, low end first
        // Both ends must lie at the flow's x, which leaves out horizontal and slanted lines. The
        // ends are ordered by height, so it does not matter in which direction a line was drawn.
        for (const auto& [a, b] : read.lines)
            if (std::abs(a.x - x) < 1e-9 && std::abs(b.x - x) < 1e-9)
                onFlow.emplace_back(std::min(a.y, b.y), std::max(a.y, b.y));
        std::sort(onFlow.begin(), onFlow.end());
        // The two pieces run from 12 to 12.875 and from 19.125 to 20, with the gap filled by the
        // pump. An uncut line would give one entry from 12 to 20.
        ASSERT_EQ(onFlow.size(), 2u);
        EXPECT_NEAR(onFlow[0].first, bottom, 1e-9);
        EXPECT_NEAR(onFlow[0].second, pumpY[0], 1e-9);
        EXPECT_NEAR(onFlow[1].first, pumpY[1], 1e-9);
        EXPECT_NEAR(onFlow[1].second, top, 1e-9);
        // The return line has no armature on it and stays whole.
        int returnLines = 0;
        // Only a vertical line at x = 3 of the full length 8 counts, so a return line cut into
        // pieces would give 0.
        for (const auto& [a, b] : read.lines)
            if (std::abs(a.x - 3) < 1e-9 && std::abs(b.x - 3) < 1e-9 && std::abs(std::abs(a.y - b.y) - 8) < 1e-9) ++returnLines;
        EXPECT_EQ(returnLines, 1);
    }
}
