// A reference's block transform against the plain rule it stands for, bit
// for bit: the placement (scaled axes and position) as a matrix, times the
// move of the block's base point to the origin through the general matrix
// product. The reference writes that product out with the move's ones and
// zeros; the signs of zeros, infinities and numbers that are none must
// come out as the product makes them.
#include "ArxTestSupport.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/base/AcGeMatrix3d.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

namespace {

class BlockTransform : public ArxDbTest {
protected:
    AcDbObjectId blockAt(const AcGePoint3d& origin)
    {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord;
        block->setName((u"B" + std::u16string(1, static_cast<char16_t>(u'A' + blocks++))).c_str());
        block->setOrigin(origin);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, block), Acad::eOk);
        block->close();
        table->close();
        return id;
    }
    int blocks = 0;
};

AcGeMatrix3d ruleTransform(const AcDbBlockReference& ref, const AcGePoint3d& origin)
{
    const AcGeVector3d n = ref.normal();
    const AcGeVector3d ax = n.perpVector();
    const AcGeVector3d ay = n.crossProduct(ax).normal();
    const AcGeVector3d dx = ax * std::cos(ref.rotation()) + ay * std::sin(ref.rotation());
    const AcGeVector3d dy = n.crossProduct(dx).normal();
    const AcGeScale3d s = ref.scaleFactors();
    AcGeMatrix3d m;
    m.setCoordSystem(ref.position(), dx * s.sx, dy * s.sy, n * s.sz);
    return m * AcGeMatrix3d::translation(AcGePoint3d::kOrigin - origin);
}

// A number that is none compares as any other: its sign and payload follow
// which operand of a sum the compiled code hands the processor first, which
// differs between builds (the sanitizer build's among them) and means nothing.
std::vector<uint64_t> bitsOf(const AcGeMatrix3d& m)
{
    std::vector<uint64_t> out;
    for (const auto& row : m.entry)
        for (const double v : row) out.push_back(std::isnan(v) ? ~uint64_t{0} : std::bit_cast<uint64_t>(v));
    return out;
}

} // namespace

TEST_F(BlockTransform, EveryPlacementOfEveryBlockGetsTheRulesBits)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const AcGePoint3d origins[] = {{0, 0, 0}, {-0.0, 0.0, -0.0}, {2.5, -4.0, 0.0}, {-1e5, 3.0, 7.0},
                                   {inf, 0.0, 0.0}, {0.0, -inf, 0.0}, {0.0, 0.0, nan}};
    const AcGePoint3d positions[] = {{0, 0, 0}, {1234.5, -678.25, 0.0}, {-0.0, -0.0, -0.0}, {3.0, 4.0, -5.0},
                                     {-3.0, -4.0, -5.0}};
    const AcGeVector3d normals[] = {{0.0, 0.0, 1.0}, {-0.0, 0.0, 1.0}, {0.0, 0.0, -1.0}, {0.6, 0.0, 0.8},
                                    {0.0, 1.0, 0.0}, {1e-3, 0.0, 1.0}};
    const double rotations[] = {0.0, -0.0, std::numbers::pi / 2, std::numbers::pi, 0.3, -2.0, 7.0};
    const AcGeScale3d scales[] = {AcGeScale3d(1.0), AcGeScale3d(20.0), AcGeScale3d(0.37), AcGeScale3d(-1.0, 1.0, 1.0),
                                  AcGeScale3d(2.0, -3.0, 0.5), AcGeScale3d(-2.0), AcGeScale3d(inf, 1.0, 1.0)};
    int compared = 0, failures = 0;
    for (const AcGePoint3d& origin : origins) {
        const AcDbObjectId block = blockAt(origin);
        for (const AcGePoint3d& position : positions)
            for (const AcGeVector3d& normal : normals)
                for (const double rotation : rotations)
                    for (const AcGeScale3d& scale : scales) {
                        AcDbBlockReference ref(position, block);
                        ASSERT_EQ(ref.setNormal(normal), Acad::eOk);
                        ASSERT_EQ(ref.setRotation(rotation), Acad::eOk);
                        ASSERT_EQ(ref.setScaleFactors(scale), Acad::eOk);
                        ++compared;
                        if (bitsOf(ref.blockTransform()) != bitsOf(ruleTransform(ref, origin)) && ++failures <= 5)
                            ADD_FAILURE() << "origin " << origin.x << ' ' << origin.y << ' ' << origin.z
                                          << " position " << position.x << ' ' << position.y << " normal "
                                          << normal.x << ' ' << normal.y << ' ' << normal.z << " rotation "
                                          << rotation << " scale " << scale.sx << ' ' << scale.sy;
                    }
    }
    EXPECT_EQ(failures, 0) << "of " << compared;
    // A reference of no block (or of one not yet read) has its base point
    // at the origin.
    AcDbBlockReference loose(AcGePoint3d(1, 2, 3), AcDbObjectId::kNull);
    EXPECT_EQ(bitsOf(loose.blockTransform()), bitsOf(ruleTransform(loose, AcGePoint3d::kOrigin)));
}
