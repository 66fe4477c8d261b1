// The framework layers a run keeps: answered without a look-up while only
// entities are written, looked up anew after a change of the framework or
// of the layers, and each time again when the run ends.
#include "scheme/drawing/FrameworkLayerCache.h"
#include "scheme/drawing/tests/DrawingFixture.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"

#include <functional>
#include <memory>

namespace {

using FrameworkLayers = DrawingFixture;

TEST_F(FrameworkLayers, KeptWhileOnlyEntitiesAreWrittenAndLookedUpAfterAnyOtherChange)
{
    FrameworkLayerCache cache;
    // "VL" is a layer made by its look-up, "RL" one only found (missing at
    // first), "ZK" one whose look-up makes the layer "RL" finds.
    auto get = [&](const char16_t* medium) {
        const CString code(medium);
        return cache.Get(CString(u"H"), CString(u"ZEICHNEN"), code, 1, code == CString(u"RL") ? 257 : 7, [&] {
            if (code == CString(u"VL")) return tvkLayerUtil::getLayerId(CString(u"H_VL"), 7);
            return tvkLayerUtil::getLayerId(CString(u"H_RL"), code == CString(u"ZK") ? 7 : 257);
        });
    };
    std::unique_ptr<AcDbDatabase> other;
    const struct {
        const char* what;
        std::function<void()> change;
        int lookUps; // of the two layers asked for after the change
        bool rlFound;
    } steps[] = {
        {"the first look-ups", [] {}, 2, false},
        {"nothing written", [] {}, 0, false},
        {"lines drawn", [] { InsertEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0))); }, 0, false},
        {"a framework record added",
         [] {
             tvkKomponenteRecord record;
             record.setDictKuerzel(CString(u"SYX"));
             record.setLayerkuerzel(CString(u"SYX"));
             ASSERT_FALSE(tvkKomponentenManager::instance()->addRecord(record).isNull());
         },
         2, false},
        // A look-up makes the layer another one kept as missing.
        {"a layer made by a look-up", [&] { EXPECT_FALSE(get(u"ZK").isNull()); }, 2, true},
        {"a layer made elsewhere", [] { tvkLayerUtil::getLayerId(CString(u"H_GAS"), 7); }, 2, true},
        {"lines drawn, then a layer made",
         [] {
             for (int i = 0; i < 3; ++i) InsertEntity(new AcDbLine(AcGePoint3d(0, i, 0), AcGePoint3d(5, i, 0)));
             tvkLayerUtil::getLayerId(CString(u"H_WW"), 7);
         },
         2, true},
        {"lines drawn after the look-ups",
         [] { InsertEntity(new AcDbLine(AcGePoint3d(0, 9, 0), AcGePoint3d(5, 9, 0))); }, 0, true},
        {"another drawing",
         [&] {
             other = std::make_unique<AcDbDatabase>(true, true);
             acdbHostApplicationServices()->setWorkingDatabase(other.get());
         },
         2, false},
        {"the first drawing again", [&] { acdbHostApplicationServices()->setWorkingDatabase(db.get()); }, 2, true},
        {"the run's end", [&] { cache.Stop(); }, 2, true},
        {"still ended", [] {}, 2, true},
    };
    cache.Start();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const long before = cache.LookUps();
        const AcDbObjectId vl = get(u"VL");
        const AcDbObjectId rl = get(u"RL");
        EXPECT_EQ(cache.LookUps() - before, step.lookUps);
        EXPECT_EQ(vl, tvkLayerUtil::getLayerId(CString(u"H_VL"), 257));
        EXPECT_FALSE(vl.isNull());
        EXPECT_EQ(rl.isNull(), !step.rlFound);
        EXPECT_EQ(rl, tvkLayerUtil::getLayerId(CString(u"H_RL"), 257)) << "what a look-up finds now";
    }
}

} // namespace
