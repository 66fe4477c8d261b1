/*
 * Checks that a project survives the way into its text format and back, and that unusable input is
 * refused. The fixture registers two modules with their extensions, build() fills the project with
 * awkward values and bytes() serialises it; the tests then read such bytes and compare single
 * values or the bytes written again. Files on disk, templates, the restore list and saved module
 * states follow the same path. Extensions have to be defined before elements are created, since
 * build() uses them at once. Reading and resetting replace the elements, so tests carry pins
 * across, not pointers.
 */
#include "platform/mfc/CFile.h"
#include "platform/projectcore/CAllgProdaten.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProElementClasses.h"
#include "TestModule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A project with a building of two storeys, units and rooms, properties
// of every kind, and extensions of two modules.
class ProjectFileTest : public ::testing::Test {
protected:
    CProjekt prj;
    // The string is the name by which testElex() finds the module's extension on an element.
    TestModule heating{800, "netheating"};
    TestModule water{816, "netdrinkwater"};

    // heating is added before water, and the round-trip test expects their updates in that order.
    // Buildings get one extension and storeys two, so a file holds elements with data of one
    // module and of both.
    void SetUp() override
    {
        testLog().clear();
        prj.addModule(&heating);
        prj.addModule(&water);
        heating.Extend(prj, PRO_GEBAEUDE);
        heating.Extend(prj, PRO_GESCHOSS);
        water.Extend(prj, PRO_GESCHOSS);
    }

    // Returns the new child, not the parent, so that the next level can be added below it.
    CProElement* add(CProElement* parent, int type, const CString& name)
    {
        CProElement* e = prj.CreateProElement(type);
        e->SetName(name);
        parent->AddChild(e);
        return e;
    }

    // Creates one building with one section, two storeys, two units per storey and three rooms per
    // unit, twelve rooms in total, plus a supply element with a riser in a second tree. The values
    // are those a line-based text format loses easily: quotes, line breaks, tabs, backslashes,
    // umlauts, NaN and tiny numbers. Tests reach elements by child index, so a changed order of
    // creation shifts what they check.
    void build()
    {
        CProElement* building = add(prj.getGebaeudeRootItem(), PRO_GEBAEUDE, "Wohnhaus Süd");
        building->SetText("Zweite Zeile: mit \"Anführung\"\nund Umbruch", 1);
        testElex(building, "netheating")->m_text = "Version:3";
        CProElement* section = add(building, PRO_BAUABSCHNITT, "BA 1");
        for (int s = 0; s < 2; ++s) {
            auto* storey = static_cast<Geschoss*>(add(section, PRO_GESCHOSS, s == 0 ? "EG" : "OG"));
            storey->setNummer(s);
            // 2.9999 has no exact binary form and is later compared for equality, so the file must
            // keep enough digits to give back the same double.
            storey->setGeHoehe(2.9999);
            storey->setDeDicke(0.2);
            testElex(storey, "netheating")->m_value = 100 + s;
            // The colon matters because it also separates name and value in the file's own lines,
            // such as ".Nummer:1".
            testElex(storey, "netdrinkwater")->m_text = CString::Formatted("Geschoss %i: a\\b:c", s);
            for (int u = 0; u < 2; ++u) {
                CProElement* unit = add(storey, PRO_WOHNUNG, CString::Formatted("Whg %i.%i", s, u));
                unit->setNummer(u + 1);
                for (const char* name : {"Bad", "Küche", "Wohnen"}) {
                    CProElement* room = add(unit, PRO_RAUM, name);
                    room->SetIntProp(KivPropId("GEBD"), u);
                    // Key 7 holds a number here and a string on the next line; the two kinds must
                    // not overwrite each other.
                    room->SetDblProp(7, 21.5);
                    room->SetStrProp(7, "Ü: ä\tö");
                    room->SetBemerkung("Fenster prüfen");
                }
            }
        }
        CProElement* supply = add(prj.getStrangsRootItem(), PRO_KESSEL, "Kessel");
        auto* riser = static_cast<CStrang*>(add(supply, PRO_STRANG, "Strang 1"));
        riser->setHeizTemperatur(70);
        // NaN is unequal to itself and is later checked with std::isnan. The -1e-300 on the next
        // line would come back as zero from a format with a fixed number of decimals.
        riser->setRuecklauf(std::numeric_limits<double>::quiet_NaN(), 0);
        riser->setRuecklauf(-1e-300, 1);
        // The top bit puts the value beyond the range of a signed 32-bit number, so the flags have
        // to pass through the file as unsigned.
        riser->SetFlags(PRO_FLAG_HIDDEN | 0x80000000u);
        // Lands in the first room of the first unit on storey 0, and links from the building tree
        // to a riser in the supply tree. It is the last element created here, which the pin check
        // of the round-trip test relies on.
        CProElement* radiator = add(section->GetChild(0)->GetChild(0)->GetChild(0), PRO_HEIZKOERPER, "HK");
        radiator->LinkTo(riser);
        CAllgProdaten* data = prj.getAllgProdaten();
        data->m_strProjektNr = "P-2024/17";
        data->m_strDatum = "05.03.2024";
        data->m_strBemerkungen = "Zeile 1\r\nZeile 2";
        data->m_adressen[CAllgProdaten::ADR_ARCHITEKT].strasse = "Hauptstraße 1";
        data->setHoeheNN(312);
        data->setMaxAnzahlSicherungskopien(3);
        data->setNummerLetzterSicherungskopie(2);
    }

    // Uses EXPECT because the ASSERT macros need a function that returns void; after a failed
    // write the caller still gets whatever out holds.
    QByteArray bytes()
    {
        QByteArray out;
        EXPECT_TRUE(prj.WriteToData(out));
        return out;
    }
};

TEST_F(ProjectFileTest, RoundTripKeepsEverythingAndPins)
{
    build();
    const QByteArray first = bytes();
    ASSERT_TRUE(first.startsWith("HVACDESK-PROJEKT 1\n"));
    // Six levels down: building, section, storey, unit, room, radiator.
    const int radiatorPin = prj.getGebaeudeRootItem()->GetChild(0)->GetChild(0)->GetChild(0)->GetChild(0)
                                ->GetChild(0)->GetChild(0)->GetPin();

    // Emptied after build(), so the comparison near the end sees what reset and read caused: one
    // update per module and nothing else.
    testLog().clear();
    prj.ResetData();
    ASSERT_NE(prj.getCurGebaeude(), nullptr);
    EXPECT_EQ(prj.getCurGebaeude()->GetName(), CString("Gebäude")); // a new project's own
    ASSERT_TRUE(prj.ReadFromData(first, 0)) << prj.GetLastFileError().ToUtf8();
    // Also covers values not checked one by one below, such as the rooms' double property.
    EXPECT_EQ(bytes(), first); // written again, byte for byte the same

    CProElement* building = prj.getCurGebaeude();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->GetName(), "Wohnhaus Süd");
    EXPECT_EQ(building->GetText(1), "Zweite Zeile: mit \"Anführung\"\nund Umbruch");
    EXPECT_EQ(testElex(building, "netheating")->m_text, "Version:3");
    // The extension's data must be read once, not again in a later pass.
    EXPECT_EQ(testElex(building, "netheating")->m_reads, 1);
    CProElement* section = building->GetChild(0);
    ASSERT_EQ(section->CountChildrenOfType(PRO_GESCHOSS), 2);
    auto* og = dynamic_cast<Geschoss*>(section->GetChild(1));
    ASSERT_NE(og, nullptr);
    EXPECT_EQ(og->getNummer(), 1);
    EXPECT_EQ(og->getGeHoehe(), 2.9999);
    // build() stores 100 + s, and this is the storey with s = 1.
    EXPECT_EQ(testElex(og, "netheating")->m_value, 101);
    EXPECT_EQ(testElex(og, "netdrinkwater")->m_text, "Geschoss 1: a\\b:c");
    // Second unit, second room: "Küche" in "Whg 1.1", where u is 1 and so is the GEBD property.
    CProElement* room = og->GetChild(1)->GetChild(1);
    EXPECT_EQ(room->GetName(), "Küche");
    EXPECT_EQ(room->GetIntProp(KivPropId("GEBD")), 1);
    EXPECT_EQ(room->GetStrProp(7), "Ü: ä\tö");
    EXPECT_EQ(room->GetBemerkung(), "Fenster prüfen");

    // The pin dates from before the reset, so this lookup works only if the read restores the
    // file's pins instead of assigning new ones.
    CProElement* radiator = prj.GetPinel(radiatorPin);
    ASSERT_NE(radiator, nullptr);
    EXPECT_EQ(radiator->GetType(), PRO_HEIZKOERPER);
    auto* riser = dynamic_cast<CStrang*>(radiator->GetRefElement());
    ASSERT_NE(riser, nullptr);
    EXPECT_EQ(riser->getHeizTemperatur(), 70.0);
    EXPECT_TRUE(std::isnan(riser->getRuecklauf(0)));
    EXPECT_EQ(riser->getRuecklauf(1), -1e-300);
    EXPECT_EQ(riser->GetFlags(), PRO_FLAG_HIDDEN | 0x80000000u);
    // The read also sets the current supply element, here the riser's parent.
    EXPECT_EQ(prj.getCurKessel(), riser->GetParent());

    const CAllgProdaten* data = prj.getAllgProdaten();
    EXPECT_EQ(data->m_strBemerkungen, "Zeile 1\r\nZeile 2");
    EXPECT_EQ(data->m_adressen[CAllgProdaten::ADR_ARCHITEKT].strasse, "Hauptstraße 1");
    EXPECT_EQ(data->hoeheNN(), 312);
    EXPECT_EQ(data->getNummerLetzterSicherungskopie(), 2);
    EXPECT_EQ(prj.IsModified(), FALSE);
    // Both modules hear of the new project, in their order.
    const std::vector<std::string> updates = {"netheating.OnProjectUpdate", "netdrinkwater.OnProjectUpdate"};
    EXPECT_EQ(testLog(), updates);

    // New elements never take a pin of the file.
    std::unique_ptr<CProElement> fresh(prj.CreateProElement(PRO_RAUM));
    EXPECT_GT(fresh->GetPin(), radiatorPin);
}

TEST_F(ProjectFileTest, ExtensionOfAModuleNotLoadedSurvives)
{
    build();
    const QByteArray withWater = bytes();
    // A second project without the drinking-water module reads and writes it back.
    CProjekt other;
    // The second project knows the heating extensions but has none for netdrinkwater, whose data
    // sits on both storeys. Equal bytes require that this data is kept as it stands and written
    // back at the same place.
    TestModule heating2(800, "netheating");
    heating2.Extend(other, PRO_GEBAEUDE);
    heating2.Extend(other, PRO_GESCHOSS);
    ASSERT_TRUE(other.ReadFromData(withWater, 0));
    QByteArray again;
    ASSERT_TRUE(other.WriteToData(again));
    EXPECT_EQ(again, withWater);
}

// Reading has to be all or nothing: the project is already filled when the read fails, and both
// its content and its modified flag must be as before.
TEST_F(ProjectFileTest, RefusedFilesLeaveTheOpenProjectUntouched)
{
    build();
    const QByteArray good = bytes();
    // The part after the header line, so that other version lines can be put in front of the same
    // valid tree.
    const QByteArray body = good.mid(good.indexOf('\n') + 1);
    struct Case {
        const char* what;
        QByteArray data;
        ProjectFileResult expected;
    };
    QByteArray duplicatePin = good;
    {
        // Give the second storey the pin of the first.
        const int first = prj.getCurGebaeude()->GetChild(0)->GetChild(0)->GetPin();
        const int second = prj.getCurGebaeude()->GetChild(0)->GetChild(1)->GetPin();
        // The leading dot and the line end belong to the pattern, so pin 12 cannot match inside
        // 123.
        duplicatePin.replace(QByteArray(".Pin:") + QByteArray::number(second) + '\n',
                             QByteArray(".Pin:") + QByteArray::number(first) + '\n');
    }
    QByteArray badUtf8 = good;
    // ü is C3 BC in UTF-8. Without BC the C3 is followed by d, which is no continuation byte. The
    // literal is split before d because \xBCd would be read as one longer hex escape.
    badUtf8.replace("Wohnhaus S\xC3\xBC" "d", "Wohnhaus S\xC3" "d");
    QByteArray tooDeep = "HVACDESK-PROJEKT 1\n%NODETREE 1 :\n+Projekt\n";
    // 300 elements plus the root line make 301 openings, and the closing loop with <= writes 301
    // ends. The tree is thus balanced and its pins are unique, which leaves the depth as the
    // reason for refusal.
    for (int i = 0; i < 300; ++i) tooDeep += "+E\n.Typ:1\n.Pin:" + QByteArray::number(100000 + i) + "\n";
    for (int i = 0; i <= 300; ++i) tooDeep += "-\n";
    QByteArray badNumber = good;
    // Digits followed by a letter must be refused, not read as 1.
    badNumber.replace(".Nummer:1\n", ".Nummer:1x\n");
    // Input that does not start with the header word is NotAProject. Once it starts like one it
    // counts as Damaged, even when cut after the nine characters "HVACDESK-", and a valid version
    // above 1 gives NewerVersion. The garbage case passes its length of 11 because it ends in null
    // bytes, at which a plain C string would stop.
    const Case cases[] = {
        {"empty", QByteArray(), ProjectFileResult::NotAProject},
        {"garbage", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11), ProjectFileResult::NotAProject},
        {"another text file", "Projekt\n+Projekt\n-\n", ProjectFileResult::NotAProject},
        {"cut in the header", good.left(9), ProjectFileResult::Damaged},
        {"header only", good.left(good.indexOf('\n') + 1), ProjectFileResult::Damaged},
        {"cut after a third", good.left(good.size() / 3), ProjectFileResult::Damaged},
        {"cut before the end", good.left(good.size() - 3), ProjectFileResult::Damaged},
        {"future version", "HVACDESK-PROJEKT 2\n" + body, ProjectFileResult::NewerVersion},
        {"far future version", "HVACDESK-PROJEKT 999999999\n" + body, ProjectFileResult::NewerVersion},
        {"version zero", "HVACDESK-PROJEKT 0\n" + body, ProjectFileResult::Damaged},
        {"version not a number", "HVACDESK-PROJEKT 1a\n" + body, ProjectFileResult::Damaged},
        {"node tree without header", body, ProjectFileResult::NotAProject},
        {"duplicate pin", duplicatePin, ProjectFileResult::Damaged},
        {"invalid UTF-8", badUtf8, ProjectFileResult::Damaged},
        {"bad number", badNumber, ProjectFileResult::Damaged},
        {"elements nested too deep", tooDeep, ProjectFileResult::Damaged},
        {"root type twice", "HVACDESK-PROJEKT 1\n%NODETREE 1 :\n+Projekt\n+E\n.Typ:0\n.Pin:1\n-\n+E\n.Typ:0\n.Pin:2\n-\n-\n",
         ProjectFileResult::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before each read, so that a refused read which clears the flag is noticed.
        prj.SetModified(TRUE);
        EXPECT_FALSE(prj.ReadFromData(c.data, 0));
        EXPECT_EQ(prj.GetLastFileResult(), c.expected);
        EXPECT_FALSE(prj.GetLastFileError().IsEmpty());
        EXPECT_EQ(bytes(), good);
        EXPECT_EQ(prj.IsModified(), TRUE);
    }
    // Valid data does not help when the mode is neither 0 nor 1, the two used elsewhere in these
    // tests.
    EXPECT_FALSE(prj.ReadFromData(good, 2));
    EXPECT_EQ(prj.GetLastFileResult(), ProjectFileResult::BadMode);
    // The same data is accepted with mode 0, and the success clears the message left by the
    // refusal.
    EXPECT_TRUE(prj.ReadFromData(good, 0));
    EXPECT_TRUE(prj.GetLastFileError().IsEmpty());
}

TEST_F(ProjectFileTest, FutureVersionMessageNamesTheFormat)
{
    // The tree itself is well formed, so the version is the reason for refusal, and the message
    // has to name the 7 from the header.
    EXPECT_FALSE(prj.ReadFromData("HVACDESK-PROJEKT 7\n%NODETREE 1 :\n+Projekt\n-\n", 0));
    EXPECT_NE(prj.GetLastFileError().Find("neueren Programmversion"), -1);
    EXPECT_NE(prj.GetLastFileError().Find("7"), -1);
}

TEST_F(ProjectFileTest, FilesAreReplacedSafelyAndReadThroughCFile)
{
    build();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CString path = CString(dir.filePath("Haus.pro"));
    ASSERT_TRUE(prj.WriteToFile(path));
    // Writing takes the title from the file name without its extension, and the working path from
    // its folder with a closing slash.
    EXPECT_EQ(prj.GetTitle(), "Haus");
    EXPECT_EQ(prj.getWorkingPath(), CString(dir.path() + "/"));
    // Taken from memory, not from disk; the content read from the files below is compared with it.
    const QByteArray onDisk = bytes();

    // A write that cannot happen leaves the old file as it was.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Ordner.pro"));
    // A folder of that name is in the way here; in the later call the parent folder is missing.
    EXPECT_FALSE(prj.WriteToFile(CString(dir.filePath("Ordner.pro"))));
    EXPECT_EQ(prj.GetLastFileResult(), ProjectFileResult::IoError);
    EXPECT_FALSE(prj.WriteToFile(CString(dir.filePath("fehlt/Haus.pro"))));

    prj.ResetData();
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    ASSERT_TRUE(prj.Read(&file, 0));
    file.Close();
    EXPECT_EQ(bytes(), onDisk);

    CFile out;
    const CString copyPath = CString(dir.filePath("Kopie.pro"));
    ASSERT_TRUE(out.Open(copyPath, CFile::modeCreate | CFile::modeWrite));
    ASSERT_TRUE(prj.Write(&out));
    // Closed before the check, so that buffered output is in the file when QFile reads it.
    out.Close();
    QFile written(copyPath.ToQString());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), onDisk);

    EXPECT_FALSE(prj.ReadFromFile(CString(dir.filePath("nicht-da.pro")), 0));
    EXPECT_EQ(prj.GetLastFileResult(), ProjectFileResult::IoError);
    EXPECT_FALSE(prj.Read(nullptr, 0));
}

TEST_F(ProjectFileTest, TemplateBecomesANewProject)
{
    build();
    CProElement* autosave = prj.CreateProElement(PRO_AUTOSAVE);
    prj.getAutoSaveRootItem()->AddChild(autosave);
    // Save() puts the project's text into the element itself; the first 16 characters are the
    // header word.
    ASSERT_TRUE(static_cast<CAutoSavePrj*>(autosave)->Save());
    EXPECT_TRUE(static_cast<CAutoSavePrj*>(autosave)->GetSavedText().Left(16) == "HVACDESK-PROJEKT");
    const QByteArray data = bytes();
    prj.ResetData();
    // Read with mode 1 as a template, then turned into a project of its own by InitNewProjekt():
    // the restore entries go, the backup number falls from 2 to 0, and the building stays.
    ASSERT_TRUE(prj.ReadFromData(data, 1));
    prj.InitNewProjekt();
    EXPECT_EQ(prj.getAutoSaveRootItem()->GetChildCount(), 0);
    EXPECT_EQ(prj.getAllgProdaten()->getNummerLetzterSicherungskopie(), 0);
    EXPECT_EQ(prj.getAllgProdaten()->m_strDatum.GetLength(), 10);
    EXPECT_EQ(prj.getCurGebaeude()->GetName(), "Wohnhaus Süd");
}

// A new project, and a project made from a template without them, has one
// building and one supply element, and counts as unmodified; a template
// that has its own keeps exactly those.
TEST_F(ProjectFileTest, ANewProjectHasItsBuildingAndSupplyElement)
{
    // Collects the names of root's children of one type in tree order. A null root gives an empty
    // list, so a missing root shows up as a failed comparison and not as a crash.
    const auto names = [](const CProElement* root, int type) {
        std::vector<CString> out;
        for (int i = 0; root && i < root->GetChildCount(); ++i)
            if (root->GetChild(i)->GetType() == type) out.push_back(root->GetChild(i)->GetName());
        return out;
    };
    const std::vector<CString> building{CString("Gebäude")}, supply{CString("Versorgung")};
    prj.ResetData();
    EXPECT_EQ(names(prj.getGebaeudeRootItem(), PRO_GEBAEUDE), building);
    EXPECT_EQ(names(prj.getStrangsRootItem(), PRO_KESSEL), supply);
    EXPECT_FALSE(prj.IsModified());
    EXPECT_EQ(prj.getCurGebaeude(), prj.getGebaeudeRootItem()->GetChild(0));

    // A template of the roots only.
    const QByteArray bare("HVACDESK-PROJEKT 1\n%NODETREE 1 :\n+Projekt\n-\n");
    // Set on purpose, so the unmodified state expected after InitNewProjekt() is not just left
    // over from the reset.
    prj.MarkModified();
    ASSERT_TRUE(prj.ReadFromData(bare, 1));
    EXPECT_TRUE(names(prj.getGebaeudeRootItem(), PRO_GEBAEUDE).empty()) << "reading takes the file as it is";
    prj.InitNewProjekt();
    EXPECT_EQ(names(prj.getGebaeudeRootItem(), PRO_GEBAEUDE), building);
    EXPECT_EQ(names(prj.getStrangsRootItem(), PRO_KESSEL), supply);
    EXPECT_FALSE(prj.IsModified());

    // A template with its own building and two supply elements.
    build();
    CProElement* second = prj.getStrangsRootItem()->AddChild(prj.CreateProElement(PRO_KESSEL));
    second->SetName(CString("Kessel 2"));
    // The expected names are taken from the tree, since build() adds to the default building and
    // supply element that InitNewProjekt() has just created.
    const std::vector<CString> ownBuildings = names(prj.getGebaeudeRootItem(), PRO_GEBAEUDE);
    const std::vector<CString> ownSupplies = names(prj.getStrangsRootItem(), PRO_KESSEL);
    ASSERT_FALSE(ownBuildings.empty());
    const QByteArray data = bytes();
    prj.ResetData();
    ASSERT_TRUE(prj.ReadFromData(data, 1));
    prj.InitNewProjekt();
    EXPECT_EQ(names(prj.getGebaeudeRootItem(), PRO_GEBAEUDE), ownBuildings);
    EXPECT_EQ(names(prj.getStrangsRootItem(), PRO_KESSEL), ownSupplies);
}

TEST_F(ProjectFileTest, TheRestoreListIsRebuiltFromTheProjectFilesOnDisk)
{
    build();
    QTemporaryDir dir;
    const CString own(dir.filePath("Haus.pro")), backup(dir.filePath("Haus.0001.pro"));
    ASSERT_TRUE(prj.WriteToFile(own));
    ASSERT_TRUE(QFile::copy(own.ToQString(), backup.ToQString()));
    QFile other(dir.filePath("Haus.0002.pro"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("kein Projekt");
    other.close();
    CProElement* root = prj.getAutoSaveRootItem();
    // Five paths, two usable: Haus.0003.pro does not exist, Haus.0002.pro holds other text, and
    // the last path is empty. The backup stands behind two bad ones to show that they are skipped
    // and do not end the search.
    const std::vector<CString> files{own, CString(dir.filePath("Haus.0003.pro")), CString(other.fileName()), backup,
                                     CString()};
    EXPECT_EQ(CAutoSavePrj::rebuildChilds(prj, files), 2);
    ASSERT_EQ(root->GetChildCount(), 2);
    const std::vector<CString> expected{own, backup};
    for (int i = 0; i < 2; ++i) {
        auto* entry = dynamic_cast<CAutoSavePrj*>(root->GetChild(i));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetName(), expected[static_cast<size_t>(i)]);
        EXPECT_EQ(entry->GetSourceFile(), expected[static_cast<size_t>(i)]);
        // Numbers run over the accepted files without gaps: the backup is fourth in the input but
        // gets 2.
        EXPECT_EQ(entry->GetIntProp(CAutoSavePrj::PropNummer), i + 1);
        EXPECT_FALSE(entry->GetStrProp(CAutoSavePrj::PropZeit).IsEmpty());
    }
    // The list goes with the project file and comes back with it.
    const QByteArray data = bytes();
    prj.ResetData();
    ASSERT_TRUE(prj.ReadFromData(data, 0));
    ASSERT_EQ(prj.getAutoSaveRootItem()->GetChildCount(), 2);
    EXPECT_EQ(static_cast<CAutoSavePrj*>(prj.getAutoSaveRootItem()->GetChild(1))->GetSourceFile(), backup);
}

TEST_F(ProjectFileTest, SavingWithoutCommentsLeavesRemarksOut)
{
    build();
    prj.SaveWithoutComments(true);
    const QByteArray data = bytes();
    prj.SaveWithoutComments(false);
    // The search text stops before the ü, so the check does not depend on how that letter is
    // stored.
    EXPECT_EQ(data.indexOf("Fenster pr"), -1);
    ASSERT_TRUE(prj.ReadFromData(data, 0));
    EXPECT_TRUE(prj.getAllgProdaten()->m_strBemerkungen.IsEmpty());
    EXPECT_EQ(prj.getCurGebaeude()->GetName(), "Wohnhaus Süd");
}

TEST_F(ProjectFileTest, ModuleItemsFollowTheReadTree)
{
    // Holds the root as it is before the read, which replaces it; the check below therefore asks
    // the project for its root again.
    heating.m_ModuleItem.m_pRootElement = prj.getGebaeudeRootItem();
    kivDefKivModule(&heating.m_ModuleItem);
    build();
    const QByteArray data = bytes();
    ASSERT_TRUE(prj.ReadFromData(data, 0));
    // The old root is gone; the item must point at the new one.
    EXPECT_EQ(prj.FindKivModule(800)->m_pRootElement, prj.getGebaeudeRootItem());
}

// An extension that stores no data of its own: the module's state for the
// element (off, or partly on) is what the file keeps of it.
class StateOnlyElex : public CProElex {
public:
    StateOnlyElex() : CProElex("rooms", 900) {}
    // With true here, the test below expects a room whose state was not touched to be in state 1
    // for module 900 after loading.
    bool QueryTrueDefault() override { return true; }
};

TEST_F(ProjectFileTest, ModuleStatesOfElementsSurviveSaveAndLoad)
{
    // Has to come before build(), because elements get their extensions when they are created;
    // FindElex(900u) below would otherwise find nothing on the rooms.
    prj.DefProElementElex(PRO_RAUM, [] { return new StateOnlyElex; });
    build();
    CProElement* storey = prj.getCurGebaeude()->GetChild(0)->GetChild(1);
    CProElement* off = storey->GetChild(0)->GetChild(0);
    CProElement* on = storey->GetChild(0)->GetChild(1);
    // State 0 is off, and the 2 set on the storey is partly on. The neighbouring room keeps its
    // default, which shows that the saved state stays with its own element.
    off->FindElex(900u)->setAktivStatus(900, 0);
    testElex(storey, "netheating")->setAktivStatus(800, 2);
    const int offPin = off->GetPin(), onPin = on->GetPin(), storeyPin = storey->GetPin();
    const QByteArray data = bytes();

    prj.ResetData();
    ASSERT_TRUE(prj.ReadFromData(data, 0)) << prj.GetLastFileError().ToUtf8();
    EXPECT_TRUE(prj.GetPinel(offPin)->FindElex(900u)->isInaktiv(900));
    EXPECT_EQ(prj.GetPinel(onPin)->FindElex(900u)->getAktivStatus(900), 1);
    TestElex* partly = testElex(prj.GetPinel(storeyPin), "netheating");
    EXPECT_EQ(partly->getAktivStatus(800), 2);
    EXPECT_EQ(partly->m_value, 101); // the data beside the state is read as before
    EXPECT_EQ(bytes(), data);
}

} // namespace
