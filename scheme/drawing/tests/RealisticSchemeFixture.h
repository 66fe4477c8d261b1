#pragma once
// Schemes of several storeys and risers as a user lays them out, drawn with
// the real symbol library and catalogue properties into a fresh drawing,
// written as DXF for the audit, read back and checked by their numbers.

#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/LibraryDrawingFixture.h"
#include "scheme/drawing/tests/DrawnPipes.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/cadkit/BlockDefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class RealisticScheme : public LibraryDrawingFixture {
protected:
    // The cases' layouts, each defined with its case.
    void LayWasteWater(int sewerConnPos);
    void LayHeatingManifold();
    // The heating manifold case's numbers, checked on the drawing read back.
    void ExpectHeatingManifold();
    void LayDrinkingWaterMainManifold();
    void LayDrinkingWaterMeterBoard();
    // The drinking-water cases' numbers, checked on the drawing read back.
    void ExpectDrinkingWaterMeterBoard();
    void ExpectDrinkingWaterMainManifold();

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

    // An entity of the drawn database in the drawing read back, by its
    // handle; and a block reference's position there.
    AcDbObjectId ReloadedId(const AcDbObjectId& drawn) const
    {
        const auto it = drawnHandles.find(drawn);
        AcDbObjectId id;
        if (it == drawnHandles.end() || db->getAcDbObjectId(id, false, it->second) != Acad::eOk) return AcDbObjectId();
        return id;
    }
    AcGePoint3d PositionOfReloaded(const AcDbObjectId& drawn) const
    {
        AcGePoint3d p(1e300, 1e300, 0);
        AcDbBlockReference* ref = nullptr;
        if (acdbOpenObject(ref, ReloadedId(drawn), AcDb::kForRead) == Acad::eOk) {
            p = ref->position();
            ref->close();
        }
        return p;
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
        ownLines.clear();
        drawnHandles.clear();
        drawn::ForEachEntity([&](const AcDbObjectId& id, AcDbEntity*) { drawnHandles[id] = id.handle(); });
        for (const SG::tStorey& storey : doc.zeq.Storeys)
            for (INT_PTR r = 0; r < storey.Strangs.GetSize(); ++r)
                for (const SG::tStrangSide& side : storey.Strangs[r].Sides)
                    for (const SG::tSymbol& s : side.Symbols)
                        if (const SG::tSymbolDrawData* data = s.GetDrawData())
                            for (const SG::tObjectId id : data->Entities) ownLines.insert(FromRecordId(id).handle());
        const int entities = ModelSpaceCount();
        const CString file = auditPath(fileName);
        if (db->dxfOut(file.GetString()) != Acad::eOk) return false;
        EXPECT_EQ(ezdxf(file, "doc = ezdxf.readfile(path)\nprint(len(doc.audit().errors))\n"), QStringLiteral("0"));
        saveAndReload(fileName);
        EXPECT_EQ(ModelSpaceCount(), entities);
        return true;
    }

    static bool OnPipeLayer(const drawn::Piece& p)
    {
        return p.layer.ToQString().contains(QStringLiteral("_ZEICHNEN_"), Qt::CaseInsensitive);
    }

    // Every end of a pipe (a line on a pipe layer; a symbol's own lines may
    // end anywhere) lies on a connection point or another pipe; answers the
    // number of ends checked.
    int ExpectPipeEndsJoined()
    {
        const std::vector<drawn::Piece> pipes = drawn::Pipes();
        const std::vector<AcGePoint3d> points = drawn::ConnectionPointsOfAllBlocks();
        int checked = 0;
        for (size_t i = 0; i < pipes.size(); ++i) {
            const drawn::Piece& p = pipes[i];
            if (!OnPipeLayer(p)) continue;
            for (const AcGePoint3d& end : {p.a, p.b}) {
                ++checked;
                bool met = std::any_of(points.begin(), points.end(),
                                       [&](const AcGePoint3d& q) { return q.distanceTo(end) <= 0.1; });
                // A polyline's pieces meet their neighbours at its vertices.
                for (size_t j = 0; !met && j < pipes.size(); ++j)
                    met = j != i && (pipes[j].id != p.id ? drawn::OnSegment(end, pipes[j], 0.1)
                                                         : pipes[j].a.distanceTo(end) <= 0.1 ||
                                                               pipes[j].b.distanceTo(end) <= 0.1);
                EXPECT_TRUE(met) << "open end at " << end.x << ", " << end.y << " on " << p.layer.ToUtf8();
            }
        }
        return checked;
    }

    // Every pipe end joined, nothing marked as an error, and every pipe of
    // the net's layers but the listed ones carries the net's pipe record.
    void ExpectJoinedAndRecorded(const char16_t* record, const std::vector<CString>& otherLayers,
                                 const std::function<bool(const drawn::Piece&)>& drawnWithoutRecord = nullptr)
    {
        int netPipes = 0;
        for (const drawn::Piece& p : drawn::Pipes()) {
            const bool other = std::any_of(otherLayers.begin(), otherLayers.end(),
                                           [&](const CString& l) { return p.layer.CompareNoCase(l) == 0; });
            // The lines a composite symbol draws between its own parts carry
            // no pipe record.
            if (OnPipeLayer(p) && !other && !ownLines.count(p.id.handle()) &&
                !(drawnWithoutRecord && drawnWithoutRecord(p))) {
                ++netPipes;
                EXPECT_TRUE(drawn::HasXDataOf(p.id, CString(record)))
                    << "no record on the pipe " << p.a.x << ", " << p.a.y << " - " << p.b.x << ", " << p.b.y;
            }
        }
        ExpectPipeEndsJoined();
        EXPECT_GT(netPipes, 0) << "no pipes drawn";
        EXPECT_EQ(drawn::CountOnLayer(u"Report"), 0) << "no error markers";
    }

    // The gas cases: four storeys numbered "0" to "3", the drawing unit 1,
    // the layout from (2000, 1500); lengths so that every pipe carries its
    // record.
    void Storeys(int netType, int strangs)
    {
        Scheme(netType, 4, strangs);
        for (int s = 0; s < 4; ++s) doc.zeq.Storeys[static_cast<size_t>(s)].NumberText = CString::Formatted(CString("%d"), s);
    }
    void GiveGasLengths()
    {
        for (SG::tStrangData& data : doc.zeq.Strangs) data.Section.Length = 3.0; // to the next riser
        for (SG::tStorey& storey : doc.zeq.Storeys)
            for (int r = 0; r < storey.Strangs.GetSize(); ++r) {
                storey.Strangs[r].Section.Length = 2.75;
                for (SG::tStrangSide& side : storey.Strangs[r].Sides)
                    for (SG::tSymbol& s : side.Symbols) s.Section0.Length = s.Section1.Length = 1.0;
            }
    }

    // Drawn quiet with symbol labels, saved where the audit reads it and
    // audited here as well.
    void DrawAndSave(const char* fileName, BOOL quiet = TRUE)
    {
        GiveGasLengths();
        SG::tSchemeDrawParams params(quiet);
        params.LabelSymbols = 1;
        ASSERT_TRUE(Drawing().Draw(params));
        const CString file = auditPath(fileName);
        ASSERT_EQ(db->dxfOut(file.GetString()), Acad::eOk) << db->lastDxfError();
        EXPECT_EQ(ezdxf(file, "doc = ezdxf.readfile(path)\nprint(len(doc.audit().errors))\n"), QStringLiteral("0"));
    }

    // Every pipe end of the layer meets a connection point or another pipe;
    // every pipe carries the record; no error markers.
    void ExpectPipesJoined(const char16_t* pipeLayer, const char16_t* record)
    {
        const std::vector<drawn::Piece> pipes = drawn::Pipes();
        const std::vector<AcGePoint3d> points = drawn::ConnectionPointsOfAllBlocks();
        int net = 0;
        for (size_t i = 0; i < pipes.size(); ++i) {
            if (pipes[i].layer.CompareNoCase(CString(pipeLayer)) != 0) continue;
            ++net;
            EXPECT_TRUE(drawn::HasXDataOf(pipes[i].id, CString(record)))
                << "no record on " << pipes[i].a.x << ", " << pipes[i].a.y << " - " << pipes[i].b.x << ", "
                << pipes[i].b.y;
            for (const AcGePoint3d& end : {pipes[i].a, pipes[i].b}) {
                bool met = std::any_of(points.begin(), points.end(),
                                       [&](const AcGePoint3d& p) { return p.distanceTo(end) <= 0.1; });
                for (size_t j = 0; !met && j < pipes.size(); ++j)
                    met = pipes[j].id != pipes[i].id && drawn::OnSegment(end, pipes[j], 0.1);
                EXPECT_TRUE(met) << "open end at " << end.x << ", " << end.y;
            }
        }
        EXPECT_GT(net, 0) << "no pipes drawn";
        EXPECT_EQ(drawn::CountOnLayer(u"Report"), 0) << "no error markers";
    }

    // Drawn again with the sheet: everything but the sheet's own entities
    // lies inside the frame, off its margin and above the title block.
    // The drawing as it stands, written and read into a fresh database:
    // every entity comes back, and the pipes are still joined and carry
    // their record (the connection points and records survive the file).
    void ExpectSameAfterReadBack(const char* fileName, const char16_t* pipeLayer, const char16_t* record)
    {
        const int entities = ModelSpaceCount();
        saveAndReload(fileName);
        EXPECT_EQ(ModelSpaceCount(), entities);
        ExpectPipesJoined(pipeLayer, record);
    }

    void ExpectNothingInTheTitleBlock(const char* fileName)
    {
        DrawAndSave(fileName, FALSE);
        const AcDbObjectId title = State().TitleBlockRef;
        ASSERT_FALSE(title.isNull()) << "no title block";
        AcDbExtents block;
        ASSERT_TRUE(GetEntityExtents(title, block));
        AcDbExtents frame;
        drawn::ForEachEntity([&](const AcDbObjectId& id, AcDbEntity* e) {
            AcDbExtents own;
            if (drawn::LayerOf(e).CompareNoCase(CString(u"FORMAT")) == 0 && id != title && e->getGeomExtents(own) == Acad::eOk)
                frame.addExt(own);
        });
        const double m = 400.0; // the frame's margin at u = 1
        const double left = frame.minPoint().x + m, right = frame.maxPoint().x - m, top = frame.maxPoint().y - m;
        const double bottom = block.maxPoint().y + m;
        int checked = 0;
        drawn::ForEachEntity([&](const AcDbObjectId&, AcDbEntity* e) {
            AcDbExtents own;
            if (drawn::LayerOf(e).CompareNoCase(CString(u"FORMAT")) == 0 || e->getGeomExtents(own) != Acad::eOk) return;
            ++checked;
            const bool inside = own.minPoint().x >= left - 0.5 && own.maxPoint().x <= right + 0.5 &&
                                own.minPoint().y >= bottom - 0.5 && own.maxPoint().y <= top + 0.5;
            const AcDbBlockReference* ref = AcDbBlockReference::cast(e);
            EXPECT_TRUE(inside) << (ref ? getBlockname(ref).ToUtf8() : std::string("entity on ") + drawn::LayerOf(e).ToUtf8())
                                << " at " << own.minPoint().x << ", " << own.minPoint().y << " - " << own.maxPoint().x
                                << ", " << own.maxPoint().y << " outside " << left << ", " << bottom << " - " << right
                                << ", " << top;
        });
        EXPECT_GT(checked, 50);
    }

    // Every riser with a TAE shut-off; outside the building, on riser 0's
    // left side in storey 0, a meter (two-pipe, TAE, straight-through,
    // regulator, outlet valve) and the main shut-off behind it; on the right
    // of every riser above a one-pipe corner-form meter and a heater; a flow
    // monitor before a heater on riser 2's left in storey 2.
    void GasSingleMeters()
    {
        Storeys(SG::eNetGas, 3);
        for (SG::tStrangData& data : doc.zeq.Strangs) data.Gas.CutoffValveType = 2;
        SG::tSymbol& outside = Put(0, 0, 0, 0, u"OutsideBuilding");
        outside.Type = SG::eSymOutsideBuilding;
        SG::tSymbol& entry = Put(0, 0, 0, 1, u"GasMeter");
        entry.Type = SG::eSymGasMeter;
        entry.GetGasMeterData() = {1, 1, 1, 1, 1, 0};
        Put(0, 0, 0, 2, u"X_HAE_GS_V");
        for (int s = 1; s < 4; ++s)
            for (int r = 0; r < 3; ++r) {
                SG::tSymbol& meter = Put(s, r, 1, 0, u"GasMeter");
                meter.Type = SG::eSymGasMeter;
                meter.GetGasMeterData() = {0, 0, 0, 0, 0, 0};
                Put(s, r, 1, 1, u"X_UWH_V");
            }
        Put(2, 2, 0, 0, u"G_GS");
        Put(2, 2, 0, 1, u"X_KWH_V");
        // The main shut-off, off the palette, at the symbol factor and
        // exploded; the storey heaters exploded too (their body part stands
        // for them), the flow monitor's heater whole.
        SG::tSymbolProps& props = State().SymbolProps[CString(u"X_HAE_GS_V")];
        props.UseSymbolFactor = 1;
        props.Explode = 1;
        State().SymbolProps[CString(u"X_UWH_V")].Explode = 1;
    }

    // The scheme's symbols of the type, in scheme order.
    std::vector<SG::tSymbol*> OfType(int type)
    {
        std::vector<SG::tSymbol*> out;
        for (SG::tStorey& storey : doc.zeq.Storeys)
            for (int r = 0; r < storey.Strangs.GetSize(); ++r)
                for (SG::tStrangSide& side : storey.Strangs[r].Sides)
                    for (SG::tSymbol& s : side.Symbols)
                        if (s.GetType() == type) out.push_back(&s);
        return out;
    }

    std::map<const SG::tSymbol*, AcDbHandle> handles;   // the drawn entities, kept across the reload
    std::map<AcDbObjectId, AcDbHandle> drawnHandles;   // every entity drawn, by its id before the reload
    std::set<AcDbHandle> ownLines;                        // the composites' own lines, kept likewise
};
