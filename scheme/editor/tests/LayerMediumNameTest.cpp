// The medium name of a drawn entity, from the medium code of its layer.

#include "scheme/editor/GeneratorTexts.h"

#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/FrameworkHelpers.h"

namespace {

class LayerMediumName : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        FrameworkHelpers::appendGewerk("Heizung", "H", "H", "Planung Heizung 2D");
        FrameworkHelpers::appendKomponente("Symbole", "SYMBOLE", "SYMBOLE", 7, 25);
        FrameworkHelpers::appendMedium("Vorlauf", "VL", "VL", 10, 35, "Continuous");
    }
    static AcDbObjectId lineOn(const char* layer)
    {
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
        line->setLayer(tvkLayerUtil::getLayerId(layer, 7));
        return InsertEntity(line);
    }
};

TEST_F(LayerMediumName, FromTheLayersMediumRecord)
{
    EXPECT_EQ(GetLayerMediumName(lineOn("H_SYMBOLE_VL")), CString("Vorlauf"));
    EXPECT_EQ(GetLayerMediumName(lineOn("H_SYMBOLE")), CString());    // no medium part
    EXPECT_EQ(GetLayerMediumName(lineOn("H_SYMBOLE_XY")), CString()); // no record of the code
    EXPECT_EQ(GetLayerMediumName(AcDbObjectId()), CString());          // nothing to open
}

} // namespace
