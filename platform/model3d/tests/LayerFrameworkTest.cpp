/*
 * Checks how layer names and layers come out of the registered trades, components, media and
 * storeys of a drawing. SetUp fills the registers, and the tests then go through FrameworkHelpers,
 * the framework manager or the part managers, which work on the same registers. Covered are making
 * layers with their look, taking names apart and putting them together, searching by pattern, and
 * keeping records over a save and reload. Expected counts and names depend on exactly what SetUp
 * registers, so an added part there can change them.
 */
#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbLinetypeTable.h"
#include "platform/basekit/CLogger.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/cadkit/tests/CadkitTestSupport.h"
#include "platform/cadkit/tests/LayerLookText.h"
#include "platform/cadkit/tests/LinetypeFixture.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/FrameworkHelpers.h"
#include "platform/model3d/LayerPartManagers.h"
#include "platform/model3d/LayerPartRecords.h"
#include "platform/model3d/tvkFrameworkManager.h"
#include "platform/cadkit/tvkLineTypeUtil.h"

#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

// A drawing prepared as a scheme drawing prepares it: the parts it uses.
class LayerFrameworkTest : public DrawingTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the registrations below need its drawing.
        DrawingTest::SetUp();
        // The program names "acadiso.lin"; the linetype file beside that name serves.
        ASSERT_TRUE(linetypeFolder.isValid() && WriteLinetypeFixture(linetypeFolder.path()));
        ASSERT_TRUE(tvkFrameworkManager::initialize(CString(linetypeFolder.path()) + "\\acadiso.lin"));
        // The arguments are name, dictionary key, layer code, colour and lineweight. Colour 256
        // and lineweight -1 mean "by layer" in AutoCAD, so such a component leaves the look to the
        // medium: ZEICHNEN with VL is expected in colour 10 and lineweight 35.
        FrameworkHelpers::appendKomponente("Zeichnen", "ZEICHNEN", "ZEICHNEN", 256, -1);
        FrameworkHelpers::appendKomponente("Texte", "TEXTE", "TEXTE", 256, 5);
        FrameworkHelpers::appendKomponente("Texte AW", "TEXTE_AW", "TEXTE_AW", 7, -3);
        FrameworkHelpers::appendKomponente("Formate", "@FORMAT", "@FORMAT", 256, -1);
        // The medium "$OHNE$" has a key but an empty layer code, so it adds nothing to a name: H,
        // TEXTE and $OHNE$ give "H_TEXTE".
        FrameworkHelpers::appendMedium("ohne", "$OHNE$", "", 7, -1, "Continuous");
        FrameworkHelpers::appendMedium("Vorlauf", "VL", "VL", 10, 35, "VL");
        FrameworkHelpers::appendMedium("Rücklauf", "RL", "RL", 172, 35, "RL");
        FrameworkHelpers::appendMedium("Schmutzwasser", "SW", "SW", 35, 35, "Continuous");
        FrameworkHelpers::appendGewerk("Heizung", "H", "H", "Planung Heizung 2D");
        FrameworkHelpers::appendGewerk("Sanitär", "S", "S", "Planung Sanitaer 2D");
        FrameworkHelpers::appendGewerk("Architektur", "A", "A", "Architektur 2D");
    }
    static CString nameOf(AcDbObjectId layerId) { return tvkLayerUtil::getLayername(layerId); }
    QTemporaryDir linetypeFolder;
    AcDbObjectId addStorey(const char* key, const char* name, int number, double height)
    {
        // No layer code is set here; the test of the storey records expects it to equal the
        // dictionary key. A number or key already in use gives a null id.
        tvkGeschossRecord record;
        record.setDictKuerzel(key);
        record.setBezeichnung(name);
        record.Height = height;
        return tvkGeschossManager::instance()->appendRec(record, number);
    }
};

TEST_F(LayerFrameworkTest, RegisteringTwiceKeepsTheFirstRecord)
{
    const AcDbObjectId vl = tvkMedienManager::instance()->getAtDictkuerzel("VL");
    ASSERT_FALSE(vl.isNull());
    // Name, layer code, colour, lineweight and linetype all differ, but the key decides: the id of
    // the first record comes back and its values stay.
    EXPECT_EQ(FrameworkHelpers::appendMedium("anders", "VL", "XX", 1, 13, "TWW"), vl);
    EXPECT_EQ(tvkMedienManager::instance()->getBezeichnung(vl), CString("Vorlauf"));
    EXPECT_EQ(tvkMedienManager::instance()->getLayerkuerzel(vl), CString("VL"));
    // The four media of SetUp; the second "VL" has not added a fifth.
    EXPECT_EQ(tvkMedienManager::instance()->getCount(), 4);
    // The layer code is found in lower case too.
    EXPECT_EQ(tvkMedienManager::instance()->getAtLayerkuerzel("rl"),
              tvkMedienManager::instance()->getAtDictkuerzel("RL"));
    // An empty dictionary key is refused, whatever the other arguments hold.
    EXPECT_TRUE(FrameworkHelpers::appendGewerk("leer", "", "X", "").isNull());
}

TEST_F(LayerFrameworkTest, LayersOfTradeComponentAndMediumAreMadeFromTheirRecords)
{
    // The codes are looked up in the registers, and the look comes from the medium VL, as ZEICHNEN
    // has none of its own.
    const AcDbObjectId supply = FrameworkHelpers::GetLayerId(u"H", u"ZEICHNEN", u"VL", TRUE);
    const AcDbObjectId ret = FrameworkHelpers::GetLayerId(u"H", u"ZEICHNEN", u"RL", TRUE);
    EXPECT_EQ(nameOf(supply), CString("H_ZEICHNEN_VL"));
    EXPECT_EQ(nameOf(ret), CString("H_ZEICHNEN_RL"));
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, supply, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(layer->color().colorIndex(), 10);
    EXPECT_EQ(layer->lineWeight(), AcDb::kLnWt035);
    AcDbLinetypeTableRecord* linetype = nullptr;
    ASSERT_EQ(acdbOpenObject(linetype, layer->linetypeObjectId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(CString(linetype->name()), CString("VL"));
    linetype->close();
    layer->close();

    EXPECT_EQ(nameOf(FrameworkHelpers::GetLayerId(u"H", u"TEXTE", u"$OHNE$", TRUE)), CString("H_TEXTE"));
    // Null for trade and medium leaves out those parts together with their separators.
    EXPECT_EQ(nameOf(FrameworkHelpers::GetLayerId(nullptr, u"@FORMAT", nullptr, TRUE)), CString("@FORMAT"));
    EXPECT_EQ(FrameworkHelpers::GetLayerNameFor(nullptr, u"@FORMAT", nullptr, TRUE), CString("@FORMAT"));
    // Without create only what exists; codes without records drop out.
    EXPECT_TRUE(FrameworkHelpers::GetLayerId(u"S", u"ZEICHNEN", u"SW", FALSE).isNull());
    EXPECT_EQ(FrameworkHelpers::GetLayerId(u"H", u"ZEICHNEN", u"VL", FALSE), supply);
    // SetUp registers neither a trade G nor a medium GAS, so the component alone is left. Below,
    // without a component, no part remains, and even with create there is no layer.
    EXPECT_EQ(FrameworkHelpers::GetLayerNameFor(u"G", u"ZEICHNEN", u"GAS", TRUE), CString("ZEICHNEN"));
    EXPECT_TRUE(FrameworkHelpers::GetLayerId(u"G", nullptr, u"GAS", TRUE).isNull());
}

// The layer of the framework's name with the colour flag: made from the
// records; without the flag, or when it exists, nothing changes.
TEST_F(LayerFrameworkTest, NamesWithTheColourFlagMakeTheLayerInItsLook)
{
    // These four parts are needed by the table below in addition to those of SetUp.
    FrameworkHelpers::appendKomponente("Symbole", "SYMBOLE", "SYMBOLE", 7, 25);
    FrameworkHelpers::appendMedium("Warmwasser", "TWW", "TWW", 10, 35, "TWW");
    FrameworkHelpers::appendMedium("SW-Lüftung", "SWL", "SWL", 35, 25, "SWL");
    FrameworkHelpers::appendMedium("Kaltwasser", "TWK", "TWK", 90, 35, "Continuous");
    // Taking the common base class lets one lambda serve all three managers.
    auto id = [](const tvkBaseLayerPartManager* m, const char* code) { return m->getAtDictkuerzel(code); };
    const auto* trades = tvkGewerkeManager::instance();
    const auto* components = tvkKomponentenManager::instance();
    const auto* media = tvkMedienManager::instance();
    struct tCase {
        const char* trade;
        const char* component;
        const char* medium;
        const char* name;
        int colour;
        AcDb::LineWeight weight;
        const char* linetype;
    };
    // The expected looks repeat the registered values: TWW was registered with 10, 35 and "TWW"
    // and is expected so. TEXTE_AW has lineweight -3, which is kLnWtByLwDefault.
    const tCase cases[] = {
        {"H", "ZEICHNEN", "VL", "H_ZEICHNEN_VL", 10, AcDb::kLnWt035, "VL"},
        {"H", "ZEICHNEN", "RL", "H_ZEICHNEN_RL", 172, AcDb::kLnWt035, "RL"},
        {"S", "ZEICHNEN", "TWW", "S_ZEICHNEN_TWW", 10, AcDb::kLnWt035, "TWW"},
        {"S", "ZEICHNEN", "SWL", "S_ZEICHNEN_SWL", 35, AcDb::kLnWt025, "SWL"},
        {"S", "ZEICHNEN", "TWK", "S_ZEICHNEN_TWK", 90, AcDb::kLnWt035, "Continuous"},
        {"S", "ZEICHNEN", "SW", "S_ZEICHNEN_SW", 35, AcDb::kLnWt035, "Continuous"},
        // A component layer without medium: the component's look.
        {"H", "SYMBOLE", "$OHNE$", "H_SYMBOLE", 7, AcDb::kLnWt025, "Continuous"},
        {"A", "TEXTE_AW", "$OHNE$", "A_TEXTE_AW", 7, AcDb::kLnWtByLwDefault, "Continuous"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the name is first asked for with flag 0 and the layer must still be
        // missing, then with flag 1, which makes it. Swapped, the check for the missing layer
        // would fail.
        const CString name = tvkFrameworkManager::instance()->getLayername(
            AcDbObjectId::kNull, id(trades, c.trade), id(components, c.component), id(media, c.medium), 0);
        EXPECT_EQ(name, CString(c.name));
        EXPECT_TRUE(tvkLayerUtil::getLayerId(name, 257).isNull()) << "no flag, no layer";
        EXPECT_EQ(tvkFrameworkManager::instance()->getLayername(AcDbObjectId::kNull, id(trades, c.trade),
                                                                id(components, c.component), id(media, c.medium), 1),
                  name);
        // The text is colour, lineweight and linetype, for the first case "10/35/VL". For
        // A_TEXTE_AW it is "7/-3/Continuous".
        EXPECT_EQ(LayerLookText(tvkLayerUtil::getLayerId(name, 257)),
                  std::to_string(c.colour) + "/" + std::to_string(int(c.weight)) + "/" + c.linetype);
    }
    // The linetypes are in the drawing once a layer needed them.
    for (const char* name : {"VL", "RL", "TWW", "SWL"})
        EXPECT_FALSE(tvkLineTypeUtil::getTypeId(CString(name), nullptr, false).isNull()) << name;
    // No layer in this test uses TWZ, so the drawing must not have that linetype.
    EXPECT_TRUE(tvkLineTypeUtil::getTypeId(CString("TWZ"), nullptr, false).isNull()) << "loaded only when needed";
}

// A layer the drawing has already keeps its colour, lineweight and linetype.
TEST_F(LayerFrameworkTest, AnExistingLayerKeepsItsLook)
{
    // Made before the framework is asked, with lineweight 18, colour 3 and no linetype. The
    // records would give 10/35/VL, so a changed look would show in all three values.
    const AcDbObjectId own = tvkLayerUtil::addLayer("H_ZEICHNEN_VL", CString(), 18, 3);
    ASSERT_FALSE(own.isNull());
    const auto* trades = tvkGewerkeManager::instance();
    tvkFrameworkManager::instance()->getLayername(AcDbObjectId::kNull, trades->getAtDictkuerzel("H"),
                                                  tvkKomponentenManager::instance()->getAtDictkuerzel("ZEICHNEN"),
                                                  tvkMedienManager::instance()->getAtDictkuerzel("VL"), 1);
    // Even with create the layer found by name is returned, not a second one.
    EXPECT_EQ(FrameworkHelpers::GetLayerId(u"H", u"ZEICHNEN", u"VL", TRUE), own);
    EXPECT_EQ(LayerLookText(own), "3/18/Continuous");
    // The existing layer did not need the medium's linetype, so it was not loaded.
    EXPECT_TRUE(tvkLineTypeUtil::getTypeId(CString("VL"), nullptr, false).isNull());
}

// A medium whose pattern the linetype file lacks, or a missing file: the
// layer is made "Continuous" with its colour, and the log says why.
TEST_F(LayerFrameworkTest, AMissingPatternGivesAContinuousLayerAndALogLine)
{
    QTemporaryDir logs;
    // The log has to run before the layers are made, as the lines looked for below are written at
    // that moment.
    ASSERT_TRUE(CLogger::SetLogDir(CString(logs.path())));
    ASSERT_TRUE(CLogger::Start());
    FrameworkHelpers::appendMedium("Neu", "NEU", "NEU", 30, 35, "GIBT_ES_NICHT");
    // This layer is made while the fixture file is still set, so the file is there and just the
    // pattern is missing. The initialize call below then replaces the file by a path that does not
    // exist, and still answers true.
    const AcDbObjectId missing = FrameworkHelpers::GetLayerId(u"H", u"ZEICHNEN", u"NEU", TRUE);
    ASSERT_TRUE(tvkFrameworkManager::initialize(CString("/gibt/es/nicht/acadiso.lin")));
    // No earlier layer of this test used RL, so the linetype is not in the drawing yet and has to
    // come from the missing file.
    const AcDbObjectId noFile = FrameworkHelpers::GetLayerId(u"H", u"ZEICHNEN", u"RL", TRUE);
    // The log's name is taken while logging runs; Stop comes before the file is read and before
    // the checks, so a failing check does not leave the logger running.
    const CString logFile = CLogger::GetLogFile();
    CLogger::Stop();
    EXPECT_EQ(LayerLookText(missing), "30/35/Continuous");
    EXPECT_EQ(LayerLookText(noFile), "172/35/Continuous");
    QFile file(logFile.ToQString());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The quotation marks in the messages are not ASCII, so the bytes have to be read as UTF-8.
    const QString log = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(log.contains(QStringLiteral("„GIBT_ES_NICHT“ des Layers „H_ZEICHNEN_NEU“"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("„RL“ des Layers „H_ZEICHNEN_RL“"))) << log.toStdString();
}

TEST_F(LayerFrameworkTest, TheStoreyOfTheActiveSelectionLeadsWhenTheMaskHasOne)
{
    TORVEKVARS store;
    // The mask takes effect without a new initialize. Its letters E, G, K and M name the parts,
    // which is why "A" is not found below, and the two letters of <<EE>> give the key length 2.
    ASSERT_EQ(store.make("MODB_LAYERMASKE", CString("<<EE>>-<<GG>>_<<KKKKKKKK>>_<<MMM>>"), 0), 2);
    EXPECT_EQ(tvkFrameworkManager::instance()->getMaxKeyLength(u'E'), 2);
    EXPECT_TRUE(tvkFrameworkManager::instance()->isKeyInLayerMask("M"));
    EXPECT_FALSE(tvkFrameworkManager::instance()->isKeyInLayerMask("A"));
    // Adding a storey does not select it: the next name has neither "EG" nor the "-" that follows
    // it in the mask.
    const AcDbObjectId eg = addStorey("EG", "Erdgeschoss", 0, 3000);
    ASSERT_FALSE(eg.isNull());
    EXPECT_EQ(FrameworkHelpers::GetLayerNameFor(u"H", u"TEXTE", u"VL", TRUE), CString("H_TEXTE_VL"));
    ASSERT_TRUE(tvkGeschossManager::instance()->setActSelection(eg));
    EXPECT_EQ(FrameworkHelpers::GetLayerNameFor(u"H", u"TEXTE", u"VL", TRUE), CString("EG-H_TEXTE_VL"));
    // The selected storey does not lead here: with trade and medium null, "@FORMAT" stays as it
    // is.
    EXPECT_EQ(FrameworkHelpers::GetLayerNameFor(nullptr, u"@FORMAT", nullptr, TRUE), CString("@FORMAT"));
}

// Every part comes back out of a layer name, also where a component's code
// holds the separator: the drawing's registers decide the split.
TEST_F(LayerFrameworkTest, DecomposingUsesTheDrawingsCodes)
{
    TORVEKVARS store;
    // The mask has six parts, and the parts array follows its order: index 0 is E, then B, G, A, K
    // and 5 is M.
    ASSERT_EQ(store.make("MODB_LAYERMASKE", CString("<<EE>>_<<BB>>_<<GG>>_<<AAA>>_<<KKKKKKKK>>_<<MMM>>"), 0), 2);
    addStorey("EG", "Erdgeschoss", 0, 3000);
    struct Case {
        const char* name;
        LayerNameMask::Parts parts;
    };
    // The first two names differ in the last code. TEXTE_AW is a registered component and AW no
    // medium, so the code stays whole; SW is a medium and TEXTE_SW no component, so that one is
    // split. Shorter names show that missing parts come back empty.
    const Case cases[] = {
        {"EG_B1_S_A01_TEXTE_AW", {"EG", "B1", "S", "A01", "TEXTE_AW", ""}},
        {"EG_B1_S_A01_TEXTE_SW", {"EG", "B1", "S", "A01", "TEXTE", "SW"}},
        {"S_TEXTE_SW", {"", "", "S", "", "TEXTE", "SW"}},
        {"EG_H_ZEICHNEN_VL", {"EG", "", "H", "", "ZEICHNEN", "VL"}},
        {"H_VL", {"", "", "H", "", "", "VL"}},
    };
    for (const Case& c : cases) {
        LayerNameMask::Parts parts;
        ASSERT_TRUE(tvkFrameworkManager::instance()->deComposeLayername(c.name, parts)) << c.name;
        EXPECT_EQ(parts, c.parts) << c.name;
        const auto& p = c.parts;
        // The way back: composing the parts must give the same name, so the empty ones may not
        // leave a separator behind.
        EXPECT_EQ(tvkFrameworkManager::instance()->composeLayername(p[0], p[1], p[2], p[3], p[4], p[5], false),
                  CString(c.name));
        for (int part = 0; part < 6; ++part)
            EXPECT_EQ(FrameworkHelpers::DecomposeLayerPart(c.name, part), p[static_cast<size_t>(part)]) << c.name;
    }
    EXPECT_EQ(tvkFrameworkManager::instance()->GetMediumOfLayerName("EG_H_ZEICHNEN_VL"), CString("VL"));
    // The part indexes end at 5; the next one gives the empty text.
    EXPECT_EQ(FrameworkHelpers::DecomposeLayerPart("EG_H_ZEICHNEN_VL", 6), CString());
}

TEST_F(LayerFrameworkTest, PatternsFindTheLayersOfANet)
{
    // "$OHNE$" gives "H_ZEICHNEN", the layer without a medium that the patterns below have to tell
    // from those with one.
    for (const char16_t* medium : {u"VL", u"RL", u"$OHNE$"}) FrameworkHelpers::GetLayerId(u"H", u"ZEICHNEN", medium, TRUE);
    FrameworkHelpers::GetLayerId(u"H", u"TEXTE", u"VL", TRUE);
    FrameworkHelpers::GetLayerId(u"S", u"ZEICHNEN", u"SW", TRUE);
    // A layer that is not built from the registered parts; no pattern may find it.
    tvkLayerUtil::getLayerId("Fremd_Layer", 7);
    tvkFrameworkManager* fw = tvkFrameworkManager::instance();
    struct Case {
        CString pattern;
        std::vector<const char*> layers;
    };
    // With the last argument true an empty part stands for anything, also for nothing: H and
    // ZEICHNEN find three layers. "$OHNE$" as the medium asks for none and finds just
    // "H_ZEICHNEN". No layer has the trade G, so that pattern finds nothing.
    const Case cases[] = {
        {fw->composeLayername("", "", "H", "", "ZEICHNEN", "", true), {"H_ZEICHNEN_VL", "H_ZEICHNEN_RL", "H_ZEICHNEN"}},
        {fw->composeLayername("", "", "H", "", "", "VL", true), {"H_ZEICHNEN_VL", "H_TEXTE_VL"}},
        {fw->composeLayername("", "", "H", "", "ZEICHNEN", "$OHNE$", true), {"H_ZEICHNEN"}},
        {fw->composeLayername("", "", "G", "", "", "", true), {}},
    };
    for (const Case& c : cases) {
        AcDbObjectIdArray ids;
        // The count shuts out extra layers and the loop below shuts out missing ones; together
        // they fix the result without depending on its order.
        EXPECT_EQ(fw->getAllMatchingLayers(c.pattern, ids), static_cast<int>(c.layers.size())) << c.pattern;
        std::vector<CString> names;
        for (int i = 0; i < ids.length(); ++i) names.push_back(nameOf(ids[i]));
        for (const char* layer : c.layers)
            EXPECT_NE(std::find(names.begin(), names.end(), CString(layer)), names.end()) << c.pattern << " " << layer;
    }
}

TEST_F(LayerFrameworkTest, StoreyRecordsAreKeptInTheDrawing)
{
    tvkGeschossManager* storeys = tvkGeschossManager::instance();
    ASSERT_FALSE(addStorey("KG", "Kellergeschoss", 0, 2500).isNull());
    ASSERT_FALSE(addStorey("EG", "Erdgeschoss", 1, 3000).isNull());
    ASSERT_FALSE(addStorey("OG", "Obergeschoss", 2, 2800).isNull());
    // The number 1 is taken by EG, and in the next line the key EG is taken although the number 3
    // is free. Both are refused, so the count stays at 3.
    EXPECT_TRUE(addStorey("XX", "doppelte Nummer", 1, 1).isNull());
    EXPECT_TRUE(addStorey("EG", "doppelter Schlüssel", 3, 1).isNull());
    EXPECT_EQ(storeys->getCount(), 3);
    {
        // The block ends the record's life before the drawing is saved; close has to succeed
        // first, so that the changes are in the drawing.
        tvkGeschossRecord record;
        ASSERT_EQ(record.open(storeys->getAtNummer(2), AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(record.getBezeichnung(), CString("Obergeschoss"));
        record.setDictKuerzel("1OG");
        record.Deckendicke = 250;
        record.Bodenaufbau = 120;
        record.Abhangdecke = 300;
        EXPECT_EQ(record.close(), Acad::eOk);
    }
    // Sets the levels from the heights below: storey 2 stands on 2500 + 3000 = 5500, the BaseLevel
    // expected after the reload. It has to run before saving.
    storeys->updateRecordPoints();
    saveAndReload();
    ASSERT_EQ(storeys->getCount(), 3);
    // The key was changed from OG to 1OG, so the old key must no longer find the record.
    EXPECT_TRUE(storeys->getAtDictkuerzel("OG").isNull());
    tvkGeschossRecord record;
    ASSERT_EQ(record.open(storeys->getAtNummer(2), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(record.getDictKuerzel(), CString("1OG"));
    EXPECT_EQ(record.getLayerkuerzel(), CString("1OG"));
    EXPECT_EQ(record.Height, 2800.0);
    EXPECT_EQ(record.Deckendicke, 250.0);
    EXPECT_EQ(record.Bodenaufbau, 120.0);
    EXPECT_EQ(record.Abhangdecke, 300.0);
    EXPECT_EQ(record.BaseLevel, 5500.0);
    EXPECT_TRUE(record.isActive());
    // A second writer is refused while the record is open.
    tvkGeschossRecord other;
    // The refusal comes from the database: the object is open for read through the first record.
    // That one is closed afterwards, so it can be opened on another storey.
    EXPECT_EQ(other.open(record.objectId(), AcDb::kForWrite), Acad::eWasOpenedForRead);
    record.close();
    // Erasing takes it out of the register.
    ASSERT_EQ(record.open(storeys->getAtNummer(0), AcDb::kForWrite), Acad::eOk);
    // erase also ends the open state, so no close follows and the same object can be opened again
    // below.
    EXPECT_EQ(record.erase(), Acad::eOk);
    EXPECT_FALSE(record.isOpen());
    EXPECT_EQ(storeys->getCount(), 2);
    EXPECT_TRUE(storeys->getAtNummer(0).isNull());
    // A trade record is no storey.
    EXPECT_EQ(record.open(tvkGewerkeManager::instance()->getAtDictkuerzel("H"), AcDb::kForRead),
              Acad::eNotThatKindOfClass);
}

TEST_F(LayerFrameworkTest, PreferredTradeCataloguesAndTheLayerManagerSwitch)
{
    // Without a selected trade the argument comes back unchanged, even "K", for which there is no
    // record. Once H is selected, it takes the argument's place.
    EXPECT_EQ(tvkGewerkeManager::preferGewerk("A"), CString("A"));
    EXPECT_EQ(tvkGewerkeManager::preferGewerk("K"), CString("K"));
    ASSERT_TRUE(tvkGewerkeManager::instance()->setActSelection(tvkGewerkeManager::instance()->getAtDictkuerzel("H")));
    EXPECT_EQ(tvkGewerkeManager::preferGewerk("K"), CString("H"));

    CStringArray on;
    CStringArray off;
    // The colon and the bar in these names must survive being stored; the second name is compared
    // after the reload.
    on.Add("Kat:1");
    on.Add("Kat|2");
    off.Add("Alt");
    ASSERT_TRUE(tvkGewerkeManager::instance()->setActDeActivatedCatalogs(on, off));
    saveAndReload();
    CStringArray a;
    CStringArray d;
    ASSERT_TRUE(tvkGewerkeManager::instance()->getActDeActivatedCatalogs(a, d));
    ASSERT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a.GetAt(1), CString("Kat|2"));
    ASSERT_EQ(d.GetSize(), 1);
    EXPECT_EQ(tvkGewerkeManager::preferGewerk("K"), CString("H")); // the selection is kept in the drawing

    // Without the variable the switch is off. Setting it to 1 works at the next call, with no new
    // initialize.
    EXPECT_FALSE(FrameworkHelpers::IsLayerMgrActive());
    TORVEKVARS store;
    store.make("LAYERVERWALTUNG", 1, 0);
    EXPECT_TRUE(FrameworkHelpers::IsLayerMgrActive());
}

} // namespace
