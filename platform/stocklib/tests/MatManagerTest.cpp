// The material manager: catalogues registered in memory, the catalogue in
// use and its tables, cells by key, column and variant, and names that
// are lookup keys only.
#include "platform/stocklib/CMatManager.h"

#include <gtest/gtest.h>

namespace {

// Only Einbauart1, column 0, holds two texts, so it is the one cell where variant 1 differs from
// the default.
CMatTable installationTexts()
{
    CMatTable t(CString("DIN1988.Texte"));
    t.Set(CString("Einbauart0"), 0, CString("Wandhängend"));
    t.Set(CString("Einbauart0"), 1, CString("WHA"));
    t.Set(CString("Einbauart1"), 0, {CString("Vorwand"), CString("Pre-wall")});
    t.Set(CString("Einbauart1"), 1, CString("VWI"));
    return t;
}

// Table name, key and column are the same for each call and only the text differs, so the value
// read tells which catalogue or table answered.
CMatTable manufacturer(const char* name)
{
    CMatTable t(CString("StringTable"));
    t.Set(CString("HERSTELLERNAME"), 0, CString(name));
    return t;
}

class MatManagerTest : public ::testing::Test {
protected:
    // The store outlives a test, so it is emptied before and after each one. This also restarts
    // the handle numbering, on which the check for key handle 0 relies.
    void SetUp() override { CMatManager::DeInitialize(); }
    void TearDown() override { CMatManager::DeInitialize(); }

    // The result starts as a marker text. Getting the marker back shows that a failed read left
    // the caller's value alone, and ok reports the return code separately.
    static CString read(int table, const char* key, int column, int variant, bool* ok = nullptr)
    {
        CString value("unberührt");
        const BOOL found = CMatManager::GetStringValue(table, CMatManager::KeyToHdl(CString(key)), column, variant, value);
        if (ok) *ok = found != FALSE;
        return value;
    }
};

TEST_F(MatManagerTest, TheCatalogueInUseAnswersItsCellsByKeyColumnAndVariant)
{
    ASSERT_TRUE(CMatManager::RegisterCatalog(CString("MMD Kat1"), {installationTexts(), manufacturer("Firma A")}));
    EXPECT_EQ(CMatManager::setKatalogCurrent(CString("MMD Kat1"), true), 1);
    EXPECT_EQ(CMatManager::getKatalogCurrent(), CString("MMD Kat1"));
    const int texts = CMatManager::FindTable(CString("DIN1988.Texte"));
    ASSERT_NE(texts, CMatManager::InvalidHandle);
    // Only the letter case differs from the registered name.
    EXPECT_EQ(CMatManager::FindTable(CString("din1988.texte")), CMatManager::InvalidHandle) << "exact names";

    const struct {
        const char* key;
        int column, variant;
        bool found;
        const char* value;
    } rows[] = {
        {"Einbauart0", 0, 0, true, "Wandhängend"},
        {"Einbauart0", 1, 0, true, "WHA"},
        {"Einbauart0", 1, 7, true, "WHA"},        // a variant the cell lacks: its default
        {"Einbauart1", 0, 1, true, "Pre-wall"},
        {"Einbauart1", 1, 1, true, "VWI"},
        {"Einbauart0", 2, 0, false, "unberührt"}, // no such column
        {"Einbauart2", 1, 2, false, "unberührt"}, // no such key
        {"HERSTELLERNAME", 0, 0, false, "unberührt"}, // a key of another table
    };
    // The failing rows stop at different places. Einbauart2 was never registered, so its handle is
    // InvalidHandle and the key range check refuses it. HERSTELLERNAME has a valid handle from the
    // second table, so it fails only when the cell is looked up. Variant 7 of a one-text cell is
    // out of range and falls back to the first text, WHA.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + std::to_string(row.column) + " " + std::to_string(row.variant));
        bool ok = false;
        EXPECT_EQ(read(texts, row.key, row.column, row.variant, &ok), CString(row.value));
        EXPECT_EQ(ok, row.found);
    }
    // The key that failed in the texts table reads correctly from its own.
    EXPECT_EQ(read(CMatManager::FindTable(CString("StringTable")), "HERSTELLERNAME", 0, 0), CString("Firma A"));
    EXPECT_EQ(CMatManager::KeyToHdl(CString("Einbauart9")), CMatManager::InvalidHandle);
    // Starts as true so that the check fails if the read does not set it.
    bool ok = true;
    read(CMatManager::InvalidHandle, "Einbauart0", 0, 0, &ok);
    EXPECT_FALSE(ok);
}

// Switching to a name that is not known leaves no catalogue in use, so the
// previous one's tables cannot answer for it; a name that looks like a path
// is only a name.
TEST_F(MatManagerTest, AnUnknownDataNameLeavesNoCatalogueInUse)
{
    ASSERT_TRUE(CMatManager::RegisterCatalog(CString("MMD Kat1"), {installationTexts()}));
    ASSERT_TRUE(CMatManager::RegisterCatalog(CString("MMD Kat2"), {manufacturer("Firma B")}));
    for (const char* name : {"mmd kat1", "", "../MMD Kat1", "/tmp/MMD Kat1", "MMD Kat3"}) {
        SCOPED_TRACE(name);
        // Selected again in each round, because the failed switch of the round before left nothing
        // in use; otherwise only the first name would test the loss of a current catalogue.
        ASSERT_EQ(CMatManager::setKatalogCurrent(CString("MMD Kat1"), true), 1);
        EXPECT_EQ(CMatManager::setKatalogCurrent(CString(name), true), 0);
        EXPECT_TRUE(CMatManager::getKatalogCurrent().IsEmpty());
        EXPECT_EQ(CMatManager::FindTable(CString("DIN1988.Texte")), CMatManager::InvalidHandle);
    }
    // Each catalogue has its own tables; a handle keeps reading its own.
    ASSERT_EQ(CMatManager::setKatalogCurrent(CString("MMD Kat1"), false), 1);
    // Fetched while the first catalogue is in use and kept across the switch below.
    const int texts = CMatManager::FindTable(CString("DIN1988.Texte"));
    EXPECT_EQ(CMatManager::FindTable(CString("StringTable")), CMatManager::InvalidHandle);
    ASSERT_EQ(CMatManager::setKatalogCurrent(CString("MMD Kat2"), false), 1);
    EXPECT_EQ(CMatManager::FindTable(CString("DIN1988.Texte")), CMatManager::InvalidHandle);
    // The second catalogue is in use now, yet the kept handle still reads the first one's table,
    // since reads go by handle and not by the current catalogue.
    EXPECT_EQ(read(texts, "Einbauart1", 1, 0), CString("VWI"));
}

TEST_F(MatManagerTest, RegistrationRefusesEmptyAndRepeatedNamesAndDeInitializeForgetsAll)
{
    EXPECT_FALSE(CMatManager::RegisterCatalog(CString(), {installationTexts()}));
    // Both tables are called StringTable, which is what gets the catalogue refused.
    EXPECT_FALSE(CMatManager::RegisterCatalog(CString("MMD Doppelt"), {manufacturer("A"), manufacturer("B")}));
    EXPECT_EQ(CMatManager::setKatalogCurrent(CString("MMD Doppelt"), true), 0) << "a refused catalogue is not added";
    ASSERT_TRUE(CMatManager::RegisterCatalog(CString("MMD Kat1"), {manufacturer("Erste")}));
    // A repeated data name is refused rather than replacing the first; the later read of Erste
    // confirms that the original data stayed.
    EXPECT_FALSE(CMatManager::RegisterCatalog(CString("MMD Kat1"), {manufacturer("Zweite")}));
    ASSERT_TRUE(CMatManager::RegisterCatalog(CString("MMD Kat2"), {manufacturer("Andere")}));
    // Also shows that refusals number nothing: had the first refused call stored its keys, the two
    // Einbauart keys would have come before this one.
    EXPECT_EQ(CMatManager::KeyToHdl(CString("HERSTELLERNAME")), 0) << "one handle per key for every table";
    ASSERT_EQ(CMatManager::setKatalogCurrent(CString("MMD Kat1"), true), 1);
    EXPECT_EQ(read(CMatManager::FindTable(CString("StringTable")), "HERSTELLERNAME", 0, 0), CString("Erste"));

    CMatManager::DeInitialize();
    EXPECT_TRUE(CMatManager::getKatalogCurrent().IsEmpty());
    EXPECT_EQ(CMatManager::FindTable(CString("StringTable")), CMatManager::InvalidHandle);
    EXPECT_EQ(CMatManager::KeyToHdl(CString("HERSTELLERNAME")), CMatManager::InvalidHandle);
    // The data name itself is forgotten too, so selecting it fails like any unknown name.
    EXPECT_EQ(CMatManager::setKatalogCurrent(CString("MMD Kat1"), true), 0);
}

} // namespace
