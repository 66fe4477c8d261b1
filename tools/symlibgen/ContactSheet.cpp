/*
 * Collects the blocks in one in-memory drawing and writes it as DXF at the end, so an error on the
 * way leaves no new sheet. For each block shown it adds the definition, measures its picture, and
 * places a scaled reference and a name in the next cell.
 */
#include "tools/symlibgen/ContactSheet.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbText.h"
#include "platform/cadkit/EntityUtils.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <set>

namespace symlib {

bool WriteContactSheet(const QString& path, const std::vector<BlockRow>& rows, const RowLookup& lookup, QString& error)
{
    constexpr double kCell = 16.0;
    constexpr int kColumns = 12;
    AcDbDatabase db(true, true);
    db.setInsunits(AcDb::kUnitsMillimeters);
    std::set<QString> done;
    int index = 0;
    for (const BlockRow& row : rows) {
        // The folder test comes first, so a row without folders does not use up its name for a
        // later row that has them.
        if (row.folders.isEmpty() || !done.insert(row.name).second) continue;
        QString why;
        const AcDbObjectId def = AddBlockDefinition(db, row, lookup, why);
        if (def.isNull()) {
            error = PlaceMessage(row.place, why);
            return false;
        }
        std::vector<Prim> prims;
        Pt lo{0, 0}, hi{0, 0};
        if (RowPicture(row, lookup, prims, why)) PrimExtents(prims, lo, hi);
        const double s = row.millimetres ? 1.0 / 25.0 : 1.0;
        const double size = std::max(hi.x - lo.x, hi.y - lo.y) * s;
        // Larger blocks shrink to 80 percent of the cell, 12.8. A millimetre block 800 wide
        // measures 32 after 1/25, so fit is 0.4 and k 0.016. An empty picture has size 0 and keeps
        // 1.0.
        const double fit = size > kCell * 0.8 ? kCell * 0.8 / size : 1.0;
        const double k = s * fit;
        // Rows fill downwards: index 13 is column 1 of row 1, at (24, -16).
        const double cx = (index % kColumns) * kCell + kCell / 2;
        const double cy = -(index / kColumns) * kCell;
        // The block's middle at the cell's middle.
        const AcGePoint3d at(cx - (lo.x + hi.x) / 2 * k, cy - (lo.y + hi.y) / 2 * k, 0);
        auto* ref = new AcDbBlockReference(at, def);
        ref->setScaleFactors(AcGeScale3d(k, k, k));
        if (appendAcDbEntity(ref, db.modelSpaceId()).isNull()) {
            error = QStringLiteral("Der Block „%1“ lässt sich nicht in den Übersichtsbogen einfügen.").arg(row.name);
            return false;
        }
        auto* text = new AcDbText(AcGePoint3d(cx - kCell * 0.45, cy - kCell * 0.45, 0), row.name.toStdU16String().c_str(),
                                  AcDbObjectId::kNull, 0.8);
        if (appendAcDbEntity(text, db.modelSpaceId()).isNull()) {
            error = QStringLiteral("Der Name „%1“ lässt sich nicht schreiben.").arg(row.name);
            return false;
        }
        // Counts only placed blocks, so skipped rows leave no gaps.
        ++index;
    }
    QDir().mkpath(QFileInfo(path).path());
    if (db.dxfOut(path.toStdU16String().c_str()) != Acad::eOk) {
        error = QStringLiteral("Der Übersichtsbogen %1 lässt sich nicht schreiben: %2")
                    .arg(path, QString::fromStdString(db.lastDxfError()));
        return false;
    }
    return true;
}

} // namespace symlib
