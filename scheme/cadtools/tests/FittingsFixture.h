/*
 * Gives the tests a drawing to run on and small readers that report what the drawing holds
 * afterwards. Each reader scans or opens the objects anew on every call and hands back copies or
 * ids, never open objects, so a result is a snapshot that later changes to the drawing do not
 * reach. A FittingRef taken from fittingRefs is the key to legEnds, which needs its id and
 * transform. Ids and snapshots taken before readBack belong to the previous database and must be
 * fetched again after it.
 */
#pragma once
// A drawing with the layer parts of a heating scheme registered (trade "H",
// components "ZEICHNEN" and "HEIZKP", media "$OHNE$", "VL", "RL" and the
// drinking-water and gas media), lines on their layers, and the fitting
// blocks of model space read back with their legs.

#include "scheme/cadtools/CAutoFittings.h"
#include "scheme/cadtools/tests/CadtoolsFixture.h"

#include "platform/arx/AcDbCircle.h"
#include "platform/arx/ArxText.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/ObjectFilters.h"
#include "platform/model3d/FrameworkHelpers.h"

#include <memory>
#include <string>

struct FittingRef {
    CString Name;
    AcGePoint3d Position;
    // The absolute x factor: a reference mirrored with -2 shows 2 here, and the sign survives only
    // in Transform.
    double Scale = 0.0;
    AcGeVector3d Normal;
    AcGeMatrix3d Transform;
    AcDbObjectId Id;
};

class FittingsFixture : public CadtoolsFixture {
public:
    using CadtoolsFixture::path;
    void SetUp() override
    {
        CadtoolsFixture::SetUp();
        FrameworkHelpers::appendGewerk("Heizung", "H", "H", "Planung Heizung 2D");
        FrameworkHelpers::appendKomponente("Zeichnen", "ZEICHNEN", "ZEICHNEN", 256, -1);
        FrameworkHelpers::appendKomponente("Heizkörper", "HEIZKP", "HEIZKP", 256, -1);
        FrameworkHelpers::appendMedium("Ohne", "$OHNE$", "$OHNE$", 7, -1, "Continuous");
        FrameworkHelpers::appendMedium("Vorlauf", "VL", "VL", 1, 35, "Continuous");
        FrameworkHelpers::appendMedium("Rücklauf", "RL", "RL", 5, 35, "Continuous");
        for (const char16_t* m : {u"TWK", u"TWW", u"TWZ", u"GAS"})
            FrameworkHelpers::appendMedium(m, m, m, 3, 35, "Continuous");
        // Drops whatever the set-up printed, so that printed() starts empty for the test body.
        arxClearPrintedText();
    }

    static void setVar(const char16_t* name, double value)
    {
        TORVEKVARS vars;
        // A failed ASSERT leaves only this helper; the calling test runs on with the variable
        // unset.
        ASSERT_GT(vars.make_set(CString(name), value, kVarSaveDrawing), 0);
    }
    // The argument's type picks the overload: 1 is stored as an int, 1.0 as a double.
    static void setVar(const char16_t* name, int value)
    {
        TORVEKVARS vars;
        ASSERT_GT(vars.make_set(CString(name), value, kVarSaveDrawing), 0);
    }

    static CString layerName(const char16_t* medium)
    {
        return FrameworkHelpers::GetLayerNameFor(u"H", u"ZEICHNEN", medium, TRUE);
    }
    static AcDbObjectId layer(const char16_t* medium)
    {
        return FrameworkHelpers::GetLayerId(u"H", u"ZEICHNEN", medium, TRUE);
    }

    AcDbObjectId line(const AcDbObjectId& onLayer, const AcGePoint3d& a, const AcGePoint3d& b, int colour = 256)
    {
        auto* l = new AcDbLine(a, b);
        l->setLayer(onLayer);
        // 256 is colour by layer. The cast wraps negative values: -1 would become 65535.
        l->setColorIndex(static_cast<Adesk::UInt16>(colour));
        return InsertEntity(l);
    }

    // The lines of model space (not erased) as start and end.
    static std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines()
    {
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> out;
        AcDbObjectIdArray ids;
        CollectObjectsOfClass(ids, AcDbLine::desc());
        for (int i = 0; i < ids.length(); ++i) {
            AcDbLine* l = nullptr;
            if (acdbOpenObject(l, ids[i], AcDb::kForRead) != Acad::eOk) continue;
            out.push_back({l->startPoint(), l->endPoint()});
            // Closed before the next step, since an object left open for read blocks a later open
            // for write.
            l->close();
        }
        return out;
    }
    // Either end may match, and z counts in the distance. With the default tolerance an end 1e-10
    // away is found, one 1e-8 away is not.
    static bool hasLineEnd(const AcGePoint3d& p, double tol = 1e-9)
    {
        for (const auto& [a, b] : lines())
            if (a.distanceTo(p) <= tol || b.distanceTo(p) <= tol) return true;
        return false;
    }

    static std::vector<FittingRef> fittingRefs()
    {
        std::vector<FittingRef> out;
        AcDbObjectIdArray ids;
        CollectObjectsOfClass(ids, AcDbBlockReference::desc());
        for (int i = 0; i < ids.length(); ++i) {
            AcDbBlockReference* r = nullptr;
            if (acdbOpenObject(r, ids[i], AcDb::kForRead) != Acad::eOk) continue;
            // Filled by position, so the order must follow FittingRef's fields.
            out.push_back({getBlockname(r), r->position(), std::fabs(r->scaleFactors().sx), r->normal(),
                           r->blockTransform(), ids[i]});
            r->close();
        }
        return out;
    }
    // Keeps the order of fittingRefs and its duplicates: two references to one block give its name
    // twice.
    static std::vector<CString> fittingNames()
    {
        std::vector<CString> out;
        for (const FittingRef& f : fittingRefs()) out.push_back(f.Name);
        return out;
    }

    // The far ends of the fitting's legs: the block's lines that start at
    // its origin, placed by the reference.
    static std::vector<AcGePoint3d> legEnds(const FittingRef& f)
    {
        std::vector<AcGePoint3d> out;
        AcDbBlockReference* r = nullptr;
        if (acdbOpenObject(r, f.Id, AcDb::kForRead) != Acad::eOk) return out;
        const AcDbObjectId block = r->blockTableRecord();
        r->close();
        AcDbBlockTableRecord* btr = nullptr;
        if (acdbOpenObject(btr, block, AcDb::kForRead) != Acad::eOk) return out;
        AcDbBlockTableRecordIterator* raw = nullptr;
        btr->newIterator(raw);
        // The caller owns the iterator that newIterator creates; the pointer frees it on return.
        std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
        for (; it && !it->done(); it->step()) {
            AcDbEntity* e = nullptr;
            if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
            if (const AcDbLine* l = AcDbLine::cast(e))
                if (l->startPoint().distanceTo(AcGePoint3d::kOrigin) < 1e-12) {
                    AcGePoint3d p = l->endPoint();
                    // From block to drawing coordinates: a leg ending at (1,0,0), in an unrotated
                    // reference of scale 2 at (10,5,0), gives (12,5,0).
                    p.transformBy(f.Transform);
                    out.push_back(p);
                }
            e->close();
        }
        btr->close();
        return out;
    }

    static std::vector<AcDbObjectId> circles()
    {
        AcDbObjectIdArray ids;
        CollectObjectsOfClass(ids, AcDbCircle::desc());
        std::vector<AcDbObjectId> out;
        for (int i = 0; i < ids.length(); ++i) out.push_back(ids[i]);
        return out;
    }

    static std::u16string printed() { return arxPrintedText(); }

    // Reads the written drawing into a new one, the working database now.
    void readBack(const CString& file)
    {
        auto fresh = std::make_unique<AcDbDatabase>(false, true);
        ASSERT_EQ(fresh->dxfIn(file.GetString()), Acad::eOk) << fresh->lastDxfError();
        // Switched before the assignment below destroys the old database, which would otherwise
        // still be the working one.
        acdbHostApplicationServices()->setWorkingDatabase(fresh.get());
        db = std::move(fresh);
    }
};
