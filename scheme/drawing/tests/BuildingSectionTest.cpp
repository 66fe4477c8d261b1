// The building-section view by numbers: storey lines, slabs, floor
// build-up and the clear heights, from the storey manager's records.
#include "scheme/drawing/BuildingSection.h"

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbLine.h"
#include "platform/arx/AcDbText.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

struct DrawnText {
    CString Text;
    AcGePoint3d At;
    double Height;
};

class BuildingSection_ : public DrawingTest {
protected:
    // Files the storey under its number in the storey manager, which is where DrawBuildingSection
    // finds it, so storeys must be added before drawing. An ASSERT in here ends just this helper,
    // not the calling test.
    void addStorey(int number, const char16_t* name, double height, double floor, double slab, double ceiling = 0.0)
    {
        tvkGeschossRecord r;
        r.setDictKuerzel(CString(u"G") + CString(QString::number(number)));
        r.setBezeichnung(name);
        r.Height = height;
        r.Bodenaufbau = floor;
        r.Deckendicke = slab;
        r.Abhangdecke = ceiling;
        ASSERT_FALSE(tvkGeschossManager::instance()->appendRec(r, number).isNull());
    }

    // Reads the drawn lines and texts back from model space. It appends to the members, so a test
    // calls it once, after the drawing is finished. Each entity is closed before the next step,
    // and the iterator belongs to the caller and is deleted here.
    void collect()
    {
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (it->start(); !it->done(); it->step()) {
            AcDbEntity* e = nullptr;
            if (it->getEntity(e) != Acad::eOk) continue;
            if (auto* line = AcDbLine::cast(e)) {
                lines.push_back({line->startPoint(), line->endPoint()});
            } else if (auto* text = AcDbText::cast(e)) {
                texts.push_back({CString(text->textStringConst()), text->alignmentPoint(), text->height()});
            }
            e->close();
        }
        delete it;
        space->close();
    }

    // The heights of the horizontal lines from x0 to x1.
    std::vector<double> horizontal(double x0, double x1) const
    {
        // Coordinates are compared exactly, without a tolerance. The full width picks the storey
        // and slab lines, an inset width the floor lines.
        std::vector<double> ys;
        for (const auto& [a, b] : lines)
            if (a.y == b.y && std::min(a.x, b.x) == x0 && std::max(a.x, b.x) == x1) ys.push_back(a.y);
        std::sort(ys.begin(), ys.end());
        return ys;
    }

    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
    std::vector<DrawnText> texts;
};

TEST_F(BuildingSection_, TwoStoreysOfTheSmallestSchemes)
{
    addStorey(0, u"Erdgeschoss", 2750, 150, 200);
    addStorey(1, u"1. Obergeschoss", 2750, 150, 200);
    ASSERT_TRUE(DrawBuildingSection(AcGePoint3d(2000, 1500, 0), 1000.0));
    collect();
    // Text height 1 x 50 x 2.5, offset 2.5 times that.
    const double o = 312.5;
    // The lower storey runs from 1500 to 1500 + 2750 = 4250 with its slab's underside 200 lower at
    // 4050; the upper one ends at 7000 with 6800 below it.
    EXPECT_EQ(horizontal(2000, 3000), (std::vector<double>{1500, 4050, 4250, 6800, 7000}));
    // Floor build-up lies 150 above each storey base, 1500 and 4250, and its line is inset by o at
    // both ends.
    EXPECT_EQ(horizontal(2000 + o, 3000 - o), (std::vector<double>{1650, 4400}));
    std::vector<DrawnText> heights;
    // Clear height is 2750 - 200 = 2550; the 150 of floor build-up is not taken off.
    for (const DrawnText& t : texts)
        if (t.Text == CString(u"2.55 m")) heights.push_back(t);
    ASSERT_EQ(heights.size(), 2u);
    for (const DrawnText& t : heights) EXPECT_DOUBLE_EQ(t.Height, 125.0);
    // Each text sits halfway up the clear space: (1500 + 4050) / 2 = 2775 and (4250 + 6800) / 2 =
    // 5525.
    EXPECT_DOUBLE_EQ(std::min(heights[0].At.y, heights[1].At.y), 2775.0);
    EXPECT_DOUBLE_EQ(std::max(heights[0].At.y, heights[1].At.y), 5525.0);
    EXPECT_DOUBLE_EQ(heights[0].At.x, 3000 - o / 3.0);
    const auto named = std::count_if(texts.begin(), texts.end(),
                                     [](const DrawnText& t) { return t.Text == CString(u"Erdgeschoss"); });
    EXPECT_EQ(named, 1);
}

TEST_F(BuildingSection_, ACellarStartsTheViewBelowTheGroundLine)
{
    // A negative height puts the storey below the ground line; its clear height is 2800 - 200 =
    // 2600, shown as 2.60 m.
    addStorey(0, u"Keller", -2800, 0, 200);
    addStorey(1, u"Erdgeschoss", 2750, 0, 200);
    addStorey(2, u"Leer", 0, 0, 0);
    addStorey(3, u"1. Obergeschoss", 2750, 0, 200);
    ASSERT_TRUE(DrawBuildingSection(AcGePoint3d(0, 0, 0), 500.0));
    collect();
    std::set<CString> clear;
    // Both storeys of 2750 give the same text, so a set is enough to ask which texts occur.
    for (const DrawnText& t : texts) clear.insert(t.Text);
    EXPECT_TRUE(clear.count(u"2.60 m"));
    EXPECT_TRUE(clear.count(u"2.55 m"));
    EXPECT_FALSE(clear.count(u"Leer")) << "a storey of height 0 draws nothing";
    // Base line 2800 below the ground line; the verticals span all storeys.
    EXPECT_EQ(horizontal(0, 500).front(), -2800.0);
    bool fullVertical = false;
    // The total is 2800 + 2750 + 2750 = 8300, the empty storey adding nothing. The line must start
    // at the bottom, as a is compared with the lower end.
    for (const auto& [a, b] : lines)
        fullVertical = fullVertical || (a.x == 0 && b.x == 0 && a.y == -2800 && b.y == -2800 + 8300);
    EXPECT_TRUE(fullVertical);
}

TEST_F(BuildingSection_, NoHeightAtAllDrawsNothing)
{
    EXPECT_FALSE(DrawBuildingSection(AcGePoint3d(0, 0, 0), 500.0));
    // A record without height must give the same refusal as having no storey at all.
    addStorey(0, u"Leer", 0, 0, 0);
    EXPECT_FALSE(DrawBuildingSection(AcGePoint3d(0, 0, 0), 500.0));
    collect();
    EXPECT_TRUE(lines.empty());
}

} // namespace
