// A water heater in a whole drinking-water drawing run with the library's
// catalogue: drawn as its exploded component at its place, or, with a block
// that has no component, left undrawn with its open ends marked.
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/drawing/tests/ConnectionModelSpace.h"
#include "scheme/drawing/tests/LibraryDrawingFixture.h"

#include "platform/arx/AcDbBlockReference.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/cadkit/tvkLayerUtil.h"

#include <gtest/gtest.h>

namespace {

class SanitaryHeaterScheme : public LibraryDrawingFixture {
protected:
    // Two storeys, one riser with hot water: the house connection and the
    // heater in storey 0 left of it, a washbasin in storey 1.
    void HeaterScheme(const char16_t* heaterBlock)
    {
        Scheme(SG::eNetDrinkingWater, 2, 1);
        doc.zeq.Strangs[0].TW.MaxPipeType = 16;
        Put(0, 0, 0, 0, u"HouseConnection");
        Put(0, 0, 0, 1, heaterBlock).Type = SG::eSymWaterHeater;
        Put(1, 0, 1, 0, u"S_WT");
    }
    int CountOnLayer(const char16_t* layer)
    {
        const AcDbObjectId id = tvkLayerUtil::getLayerId(CString(layer), 257);
        if (id.isNull()) return 0;
        int n = 0;
        for (const AcDbObjectId& e : ModelSpaceIds(db.get())) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, e, AcDb::kForRead) != Acad::eOk) continue;
            n += entity->layerId() == id;
            entity->close();
        }
        return n;
    }
    int CountReferencesNamed(const char16_t* name)
    {
        int n = 0;
        for (const auto& [block, at] : ModelSpaceReferences(db.get())) n += block == CString(name);
        return n;
    }
};

} // namespace

TEST_F(SanitaryHeaterScheme, TheWaterHeaterIsItsExplodedComponentAtItsPlace)
{
    HeaterScheme(u"WWB_Indirekt");
    ASSERT_TRUE(Drawing().Draw(SG::tSchemeDrawParams(1)));
    const SG::tSymbol& heater = At(0, 0, 0, 1);
    EXPECT_EQ(CountReferencesNamed(u"X_TEKomponenteN_V1"), 0);
    EXPECT_EQ(CountReferencesNamed(u"X_TE_SIB_V"), 1);
    const SgDraw::tHeaterConn* data = const_cast<SG::tSymbol&>(heater).GetHeaterConn();
    ASSERT_NE(data, nullptr);
    const AcGePoint3d at = SgDraw::InsertPoint(heater);
    // Unscaled at the symbol factor: the cold-water point 10 block units up.
    EXPECT_TRUE(data->Points[SgDraw::tHeaterConn::GetSlot(8)].isEqualTo(at + AcGeVector3d(-1.5 * 25, 10 * 25, 0)));
    EXPECT_FALSE(SgDraw::DrawnEntity(heater).isNull());
    EXPECT_EQ(CountOnLayer(u"Report"), 0) << "no open end";
}

TEST_F(SanitaryHeaterScheme, AHeaterWithoutComponentIsNotDrawnAndItsEndsAreMarked)
{
    HeaterScheme(u"WWB_Sonderbauform");
    ASSERT_TRUE(Drawing().Draw(SG::tSchemeDrawParams(1)));
    const SG::tSymbol& heater = At(0, 0, 0, 1);
    EXPECT_TRUE(SgDraw::DrawnEntity(heater).isNull());
    EXPECT_EQ(const_cast<SG::tSymbol&>(heater).GetHeaterConn(), nullptr);
    EXPECT_GT(CountOnLayer(u"Report"), 0) << "its open ends are marked";
}
