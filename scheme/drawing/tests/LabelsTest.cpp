// Pipe labels while drawing and the section pass after the fittings:
// sections traced through pass-through symbols, merged, cut at break
// lines, their short lines marked and every section handed to the net.
#include "scheme/drawing/PrintLanguage.h"
#include "scheme/drawing/tests/TestDrawing.h"

#include "scheme/cadtools/tests/CadtoolsFixture.h"
#include "scheme/model/module/ObjectHandles.h"
#include "scheme/model/SgSymbolChain.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/basekit/BetaCode.h"
#include "platform/cadkit/DbHelpers.h"
#include "platform/model3d/FrameworkHelpers.h"

#include <vector>

namespace {

// Builds short pipe runs in an in-memory document, files sections on them and reads back what the
// label and section passes leave in the drawing state, the extended data and the colours. SetUp
// starts the document with storey 0 and gives the drawing a pointer to its filer. The tests draw
// lines first, then add sections by record() or a label call. LabelSections then works on every
// section filed so far, so tests that run it twice empty the section array in between.
class Labels : public CadtoolsFixture {
protected:
    void SetUp() override
    {
        CadtoolsFixture::SetUp();
        // Extended data can only be attached under an application name registered in the drawing,
        // so the names are registered before a label is written.
        for (const char16_t* app : {u"TVK_TW_BT", u"TVK_TW_ANS", u"TVK_TW_MAT", u"TVK_TW_TS"}) DbRegApp(app);
        doc.filer.New(0);
        drawing = std::make_unique<TestDrawing>(&doc.filer);
    }
    void TearDown() override
    {
        // Beta switches outlive the fixture; without the reset HighlightSections would colour the
        // sections of later tests too.
        BetaCode::Reset();
        CadtoolsFixture::TearDown();
    }

    static AcDbObjectId line(double x0, double x1, double y = 0.0)
    {
        return InsertEntity(new AcDbLine(AcGePoint3d(x0, y, 0), AcGePoint3d(x1, y, 0)));
    }
    // A valve the trace passes through, its points 3.125 either side of x.
    void valve(double x)
    {
        // The block is defined on the first call and reused for further valves of the same test;
        // each test has its own fixture object and so starts with a null id.
        if (valveBlock.isNull())
            valveBlock = symbolBlock(u"XVALVE", {{u"P1", u"XW", {-3.125, 0, 0}}, {u"P2", u"XW", {3.125, 0, 0}}});
        insert(valveBlock, AcGePoint3d(x, 0, 0));
    }
    // A run of `n` lines of 100 joined by valves; the lines' ids.
    std::vector<AcDbObjectId> run(int n)
    {
        std::vector<AcDbObjectId> ids;
        double x = 0.0;
        // With n = 3 the lines cover 0 to 100, 106.25 to 206.25 and 212.5 to 312.5, with valves at
        // 103.125 and 209.375. These values are exact in binary, so line ends and valve points
        // meet without rounding. The last line gets no valve, and n = 1 gives a bare line.
        for (int i = 0; i < n; ++i) {
            ids.push_back(line(x, x + 100.0));
            x += 100.0;
            if (i + 1 < n) {
                valve(x + 3.125);
                x += 6.25;
            }
        }
        return ids;
    }
    // Files a section of medium 8 on the anchor line and returns the array's last element. The
    // reference points into the array, so use it before the array changes again.
    SG::tSection& record(const AcDbObjectId& anchor, int bends = 0)
    {
        SG::tSection s;
        s.AddBend90Count = bends;
        s.Length = 1.0;
        EXPECT_TRUE(drawing->AddStrangSection(8, s, anchor, FALSE));
        return drawing->State().Sections[drawing->State().Sections.GetSize() - 1];
    }
    // Keeps the stored order, so comparing the result with a run's ids checks the sequence of the
    // lines as well as their number.
    static std::vector<AcDbObjectId> curves(const SG::tSection& s)
    {
        std::vector<AcDbObjectId> out;
        for (INT_PTR i = 0; i < s.RunTime.Curves.GetSize(); ++i) out.push_back(FromRecordId(s.RunTime.Curves[i]));
        return out;
    }
    // Gives -1, which is no colour index, when the entity cannot be opened. The entity is closed
    // again so that a following pass can open it for writing.
    static int colour(const AcDbObjectId& id)
    {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return -1;
        const int c = e->colorIndex();
        e->close();
        return c;
    }

    // Declared before the drawing, which holds a pointer to its filer: members are destroyed in
    // reverse order, so the drawing goes first.
    MemoryDocument doc;
    std::unique_ptr<TestDrawing> drawing;
    AcDbObjectId valveBlock;
};

TEST_F(Labels, APipeInTheCellarTakesTheCellarMaterial)
{
    doc.filer.Settings.KellerMaterial.UseDefaultMat = 0;
    doc.filer.Settings.KellerMaterial.MatInd = 9;
    SG::tSection section;
    section.Length = 2.0;
    const AcDbObjectId cellar = line(0, 100), upper = line(0, 100, 3000);
    drawing->LabelPipe(8, section, cellar, 0);
    // The same section object goes into both calls, so the -1 expected for the upper pipe also
    // shows that the cellar's material 9 does not carry over from the first call.
    drawing->LabelPipe(8, section, upper, 1);
    const auto& sections = drawing->State().Sections;
    ASSERT_EQ(sections.GetSize(), 2);
    EXPECT_EQ(sections[0].MatInd, 9);
    EXPECT_EQ(sections[0].UseDefaultMat, 0);
    EXPECT_EQ(sections[1].MatInd, -1);
    EXPECT_TRUE(CSgDrawing::HasXData(cellar, u"TVK_TW_BT"));
    EXPECT_TRUE(CSgDrawing::HasXData(upper, u"TVK_TW_BT"));
}

TEST_F(Labels, StandardComponentRecordLinksTwoBlocks)
{
    // SetUp registers only the label applications, so this record's name is added here.
    DbRegApp(u"TORVEK");
    const AcDbObjectId entity = line(0, 10), linked = line(0, 10, 20);
    const unsigned char chunk[4] = {1, 2, 3, 4};
    ASSERT_TRUE(CSgDrawing::WriteStandardComponentXData(entity, linked, chunk, 4));
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, entity, AcDb::kForRead), Acad::eOk);
    resbuf* data = e->xData(u"TORVEK");
    // xData() hands out a list of its own that the caller must free, so the entity can be closed
    // before the list is read.
    e->close();
    std::vector<int> codes;
    for (const resbuf* rb = data; rb; rb = rb->rbnext) codes.push_back(rb->restype);
    // The application name (1001), three strings (1000) between an opening and a closing brace
    // (1002), then the linked entity's handle (1005) and the binary chunk (1004).
    EXPECT_EQ(codes, (std::vector<int>{1001, 1002, 1000, 1000, 1000, 1002, 1005, 1004}));
    const resbuf* handle = data;
    while (handle && handle->restype != 1005) handle = handle->rbnext;
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(CString(handle->resval.rstring), ToHandle(linked));
    // The handle pointer looks into this list, so the list is released only after the comparison.
    acutRelRb(data);

    // Writing again under the same application replaces the record: the eight items from before
    // become seven, the 1004 item being gone. Appending would give more.
    ASSERT_TRUE(CSgDrawing::WriteStandardComponentXData(entity, linked, nullptr, 0));
    ASSERT_EQ(acdbOpenObject(e, entity, AcDb::kForRead), Acad::eOk);
    data = e->xData(u"TORVEK");
    e->close();
    int items = 0;
    for (const resbuf* rb = data; rb; rb = rb->rbnext) ++items;
    EXPECT_EQ(items, 7) << "no chunk given, none written";
    acutRelRb(data);

    // A binary chunk in extended data holds at most 127 bytes, so 128 is the first length that
    // must be refused.
    const std::vector<unsigned char> big(128, 0);
    EXPECT_FALSE(CSgDrawing::WriteStandardComponentXData(entity, linked, big.data(), 128));
    EXPECT_FALSE(CSgDrawing::WriteStandardComponentXData(AcDbObjectId::kNull, linked, nullptr, 0));
}

TEST_F(Labels, SubLabelBlockOfACompositeSymbol)
{
    SG::tSymbol composite;
    composite.SetBlockName(u"G_HAE");
    EXPECT_TRUE(drawing->FindSubLabelSymbol(composite, composite, u"G_GS", nullptr).isNull()) << "no draw data";

    // An entity that matches neither name stands first in the draw data, so the search has to go
    // past it to find the second.
    const AcDbObjectId other = insert(symbolBlock(u"G_KUGEL", {}), AcGePoint3d(0, 0, 0));
    const AcDbObjectId second = insert(symbolBlock(u"G_AEH_GS", {}), AcGePoint3d(50, 0, 0));
    composite.RunTime.DrawData = std::make_unique<SG::tSymbolDrawData>();
    composite.RunTime.DrawData->Entities.Add(ToRecordId(other));
    composite.RunTime.DrawData->Entities.Add(ToRecordId(second));
    SG::tSymbol temp;
    EXPECT_EQ(drawing->FindSubLabelSymbol(composite, temp, u"G_AH_GS", u"G_AEH_GS"), second) << "the second name";
    EXPECT_EQ(temp.BlockName, CString(u"G_AEH_GS"));
    EXPECT_EQ(FromRecordId(temp.RunTime.DrawnId), second);
    // The temporary symbol still carries the block name of the previous hit, so this failed search
    // also shows that old results are cleared.
    EXPECT_TRUE(drawing->FindSubLabelSymbol(composite, temp, u"G_GS", nullptr).isNull());
    EXPECT_TRUE(temp.BlockName.IsEmpty()) << "the temporary symbol is reset";
}

TEST_F(Labels, AChainPieceTakesTheSymbolsSections)
{
    SG::tSymbol from, to;
    from.Section1.Length = 0.5;
    to.Section0.Length = 2.0;
    to.Section1.Length = 0.25;
    to.Section1.AddBend90Count = 1;
    SG::tSymbolChain chain(16);
    // The chain entries hold pointers to the two local symbols, which therefore must live as long
    // as the chain.
    for (SG::tSymbol* s : {&from, &to}) {
        SG::tSymbolEntity e;
        e.Kind = SG::tSymbolEntity::eSymbol;
        e.Symbol = s;
        chain.Entities.Add(e);
    }
    const AcDbObjectId pipe = line(0, 100);
    // The piece runs from entry 0 to entry 1. The lengths differ so that a section left out shows
    // in the sum: 0.5 + 2.0 + 0.25 = 2.75, but 2.25 without the first symbol's second section.
    drawing->LabelChainPiece(chain, 0, 1, pipe, FALSE);
    const SG::tSection* section = drawing->FindSectionOfEntity(pipe);
    ASSERT_NE(section, nullptr);
    EXPECT_DOUBLE_EQ(section->Length, 2.75) << "the second symbol's first section and both second sections";
    EXPECT_EQ(section->AddBend90Count, 1);
    EXPECT_EQ(section->RunTime.Medium, 16u) << "the chain's medium";
    EXPECT_TRUE(CSgDrawing::HasXData(pipe, u"TVK_TW_BT"));
}

TEST_F(Labels, TheLinesOfACompositeSymbolTakeItsSectionByTheirLayersMedium)
{
    // Component, media and trade are entered first because the layers below are looked up by their
    // codes.
    FrameworkHelpers::appendKomponente("Zeichnen", "ZEICHNEN", "ZEICHNEN", 256, -1);
    FrameworkHelpers::appendMedium("Trinkwasser warm", "TWW", "TWW", 1, 35, "Continuous");
    FrameworkHelpers::appendMedium("Trinkwasser kalt", "TWK", "TWK", 3, 35, "Continuous");
    FrameworkHelpers::appendGewerk("Sanitär", "S", "S", "Planung Sanitaer 2D");
    // Both lines have the same end points, so only the layer's medium tells them apart.
    auto onLayer = [](const char16_t* medium) {
        auto* l = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
        l->setLayer(FrameworkHelpers::GetLayerId(u"S", u"ZEICHNEN", medium, TRUE));
        return InsertEntity(l);
    };
    const AcDbObjectId warm = onLayer(u"TWW"), cold = onLayer(u"TWK");
    SG::tSymbol symbol;
    symbol.RunTime.Pos.Storey = 1;
    symbol.Section1.UseDefaultMat = 0;
    symbol.Section1.MatInd = 5;
    symbol.RunTime.DrawData = std::make_unique<SG::tSymbolDrawData>();
    symbol.RunTime.DrawData->Entities.Add(ToRecordId(warm));
    symbol.RunTime.DrawData->Entities.Add(ToRecordId(cold));
    // The symbol itself is given no medium; 16 for the TWW line and 8 for the TWK line can only be
    // read from the layers.
    drawing->AddSymbolLineSections(symbol);
    const SG::tSection* w = drawing->FindSectionOfEntity(warm);
    const SG::tSection* c = drawing->FindSectionOfEntity(cold);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(w->RunTime.Medium, 16u);
    EXPECT_EQ(c->RunTime.Medium, 8u);
    EXPECT_EQ(w->MatInd, 5) << "the second section, the first has nothing of its own";
}

TEST_F(Labels, ConnectionLinesOfGasGetNoPipeRecord)
{
    const AcDbObjectId water = line(0, 10), gas = line(0, 10, 50);
    drawing->LabelConnectionLine(8, water);
    // Same call and same kind of line as for the water, so the medium alone, 8192 instead of 8,
    // decides that no record is written.
    drawing->LabelConnectionLine(8192, gas);
    EXPECT_TRUE(CSgDrawing::HasXData(water, u"TVK_TW_BT"));
    EXPECT_FALSE(CSgDrawing::HasXData(gas, u"TVK_TW_BT"));
}

TEST_F(Labels, ASectionRunningIntoAnotherIsMergedAndBothAreHandedOn)
{
    const std::vector<AcDbObjectId> ids = run(2);
    record(ids[0], 1);
    record(ids[1], 2);
    // The trace from the first anchor passes the valve and reaches the line on which the second
    // section is anchored, so that section is taken in: 1 + 2 = 3 bends. The emptied section keeps
    // its place in the array and still counts among those handed on.
    drawing->LabelSections();
    const auto& sections = drawing->State().Sections;
    EXPECT_EQ(curves(sections[0]), ids);
    EXPECT_EQ(sections[0].AddBend90Count, 3) << "bends added";
    EXPECT_TRUE(curves(sections[1]).empty()) << "the merged section is reset";
    EXPECT_EQ(drawing->SectionsHanded, 2);
}

TEST_F(Labels, ABreakLineCutsTheSectionOnTheAnchorsSide)
{
    const std::vector<AcDbObjectId> ids = run(3);
    // The break line is the middle one of three, so the trace from either end of the run meets it.
    drawing->State().SectionBreakLines.append(ids[1]);
    record(ids[0]);
    drawing->LabelSections();
    EXPECT_EQ(curves(drawing->State().Sections[0]), (std::vector<AcDbObjectId>{ids[0]}));
    EXPECT_TRUE(drawing->State().SectionBreakLines.isEmpty()) << "the break line is consumed";

    // Only the sections are emptied, the run stays drawn. The new record then has index 0 again,
    // and the break line has to be entered anew because the pass used it up.
    drawing->State().Sections.RemoveAll();
    drawing->State().SectionBreakLines.append(ids[1]);
    record(ids[2]);
    drawing->LabelSections();
    // The cut lies in front of the break line: seen from the first line nothing of it is kept,
    // seen from the last line it stays in the section. The curves come in the order of the run
    // although the anchor is its last line.
    EXPECT_EQ(curves(drawing->State().Sections[0]), (std::vector<AcDbObjectId>{ids[1], ids[2]}));

    // At the end of the section a break line does not cut, but is consumed.
    drawing->State().Sections.RemoveAll();
    drawing->State().SectionBreakLines.append(ids[2]);
    record(ids[0]);
    drawing->LabelSections();
    EXPECT_EQ(curves(drawing->State().Sections[0]), ids);
    EXPECT_TRUE(drawing->State().SectionBreakLines.isEmpty());
}

TEST_F(Labels, ShortLinesAreMarkedOnlyInSectionsThatCarryPipeRecords)
{
    // Lines of 100 are short against the default tolerance 0.2 m (200 units).
    const std::vector<AcDbObjectId> bare = run(2);
    // Both lines are short enough to be marked, 100 against 200, but the section has no line with
    // a pipe record, so neither is touched.
    record(bare[0]);
    drawing->LabelSections();
    EXPECT_FALSE(CSgDrawing::HasXData(bare[0], u"TVK_TW_BT"));
    EXPECT_FALSE(CSgDrawing::HasXData(bare[1], u"TVK_TW_BT"));

    drawing->State().Sections.RemoveAll();
    // The same run again, now with a record on the anchor. That makes the section one that carries
    // pipe records, and the mark reaches the other line, which had none.
    ASSERT_TRUE(drawing->SetPipeLabelData(8, 3.0, bare[0]));
    record(bare[0]);
    drawing->LabelSections();
    EXPECT_TRUE(CSgDrawing::HasXData(bare[1], u"TVK_TW_BT")) << "the short line is marked";
}

TEST_F(Labels, SectionsAreColouredOnlyWithTheBetaSwitch)
{
    const std::vector<AcDbObjectId> a = run(1);
    record(a[0]);
    // The colour is read before the pass, so the check holds whatever colour a new line has.
    const int drawn = colour(a[0]);
    drawing->LabelSections();
    EXPECT_EQ(colour(a[0]), drawn);

    BetaCode::Add(u"HighlightSections");
    // The old section is removed so that the second pass works on a fresh record of the same line.
    drawing->State().Sections.RemoveAll();
    record(a[0]);
    drawing->LabelSections();
    EXPECT_EQ(colour(a[0]), 4) << "the first colour of the drinking-water palette";
}

TEST_F(Labels, ComponentLabelsLeaveThePrintLanguageOnTheWayOut)
{
    CTranslationManager* tm = CTranslationManager::GetInstance();
    tm->SetPrintLanguage(u"ENU");
    {
        // Shows first that the scope does switch the actual language. Without this the DEU
        // expected below could also mean that the print language never had an effect.
        const PrintLanguageScope scope;
        EXPECT_EQ(tm->GetActualLanguage(), CString(u"ENU"));
    }
    doc.filer.InitStorey(0);
    drawing->DrawComponentLabels();
    EXPECT_EQ(tm->GetActualLanguage(), CString(u"DEU"));
    // The translation manager is a singleton, so the ENU set above must not stay for the tests
    // that follow.
    tm->SetPrintLanguage(u"");
}

} // namespace
