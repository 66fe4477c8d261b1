#pragma once
// Schemes of several storeys and risers as a user lays them out, drawn with
// the real symbol library and catalogue properties into a fresh drawing,
// written as DXF for the audit, read back and checked by their numbers.

#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/LibraryDrawingFixture.h"
#include "scheme/drawing/tests/DrawnPipes.h"

#include "platform/cadkit/BlockDefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

class RealisticScheme : public LibraryDrawingFixture {
protected:
    // The cases' layouts, each defined with its case.
    void LayWasteWater(int sewerConnPos);

    // A block the palette does not offer is drawn at the symbol factor.
    void OffPalette(const char16_t* block) { State().SymbolProps[CString(block)].UseSymbolFactor = 1; }

    // Lengths on every riser piece and symbol, so that each pipe gets its
    // record (a length of 0 writes none).
    void GiveLengths()
    {
        for (SG::tStorey& storey : doc.zeq.Storeys)
            for (INT_PTR r = 0; r < storey.Strangs.GetSize(); ++r) {
                storey.Strangs[r].Section.Length = 2.75;
                for (SG::tStrangSide& side : storey.Strangs[r].Sides)
                    for (SG::tSymbol& s : side.Symbols) s.Section0.Length = s.Section1.Length = 1.0;
            }
        // The pieces between risers carry the riser data's section.
        for (SG::tStrangData& data : doc.zeq.Strangs) data.Section.Length = 4.0;
    }

    // A symbol's drawn entity in the drawing read back; null when it had none.
    AcDbObjectId Reloaded(const SG::tSymbol& s) const
    {
        const auto it = handles.find(&s);
        AcDbObjectId id;
        if (it == handles.end() || db->getAcDbObjectId(id, false, it->second) != Acad::eOk) return AcDbObjectId();
        return id;
    }

    // Drawn quiet with the label pass, written for the audit, audited and
    // read back.
    bool DrawSaveAndReload(const char* fileName)
    {
        GiveLengths();
        SG::tSchemeDrawParams params(1);
        params.LabelSymbols = 1;
        if (!Drawing().Draw(params)) return false;
        handles.clear();
        for (const SG::tStorey& storey : doc.zeq.Storeys)
            for (INT_PTR r = 0; r < storey.Strangs.GetSize(); ++r)
                for (const SG::tStrangSide& side : storey.Strangs[r].Sides)
                    for (const SG::tSymbol& s : side.Symbols)
                        if (!SgDraw::DrawnEntity(s).isNull()) handles[&s] = SgDraw::DrawnEntity(s).handle();
        const int entities = ModelSpaceCount();
        const CString file = auditPath(fileName);
        if (db->dxfOut(file.GetString()) != Acad::eOk) return false;
        EXPECT_EQ(ezdxf(file, "doc = ezdxf.readfile(path)\nprint(len(doc.audit().errors))\n"), QStringLiteral("0"));
        saveAndReload(fileName);
        EXPECT_EQ(ModelSpaceCount(), entities);
        return true;
    }

    // Every pipe end lies on a connection point or another pipe, nothing
    // is marked as an error, and every pipe of the net's layers but the
    // listed ones carries the net's pipe record.
    void ExpectJoinedAndRecorded(const char16_t* record, const std::vector<CString>& otherLayers)
    {
        const std::vector<drawn::Piece> pipes = drawn::Pipes();
        const std::vector<AcGePoint3d> points = drawn::ConnectionPointsOfAllBlocks();
        int netPipes = 0;
        for (size_t i = 0; i < pipes.size(); ++i) {
            const drawn::Piece& p = pipes[i];
            const bool other = std::any_of(otherLayers.begin(), otherLayers.end(),
                                           [&](const CString& l) { return p.layer.CompareNoCase(l) == 0; });
            if (p.layer.ToQString().contains(QStringLiteral("_ZEICHNEN_"), Qt::CaseInsensitive) && !other) {
                ++netPipes;
                EXPECT_TRUE(drawn::HasXDataOf(p.id, CString(record)))
                    << "no record on the pipe " << p.a.x << ", " << p.a.y << " - " << p.b.x << ", " << p.b.y;
            }
            for (const AcGePoint3d& end : {p.a, p.b}) {
                bool met = std::any_of(points.begin(), points.end(),
                                       [&](const AcGePoint3d& q) { return q.distanceTo(end) <= 0.1; });
                for (size_t j = 0; !met && j < pipes.size(); ++j)
                    met = j != i && pipes[j].id != p.id && drawn::OnSegment(end, pipes[j], 0.1);
                EXPECT_TRUE(met) << "open end at " << end.x << ", " << end.y << " on " << p.layer.ToUtf8();
            }
        }
        EXPECT_GT(netPipes, 0) << "no pipes drawn";
        EXPECT_EQ(drawn::CountOnLayer(u"Report"), 0) << "no error markers";
    }

    std::map<const SG::tSymbol*, AcDbHandle> handles;   // the drawn entities, kept across the reload
};
