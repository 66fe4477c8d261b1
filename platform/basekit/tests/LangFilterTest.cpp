// The edition's regions and languages from the filter file.
#include "platform/basekit/CLangFilter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes small filter files, loads them with CLangFilter::Init for one edition, and checks the
// region list and the answers of CheckLanguage. The loaded lists are static and outlive a test, so
// the fixture clears them afterwards. Init has to come before the queries, whose answers depend on
// what it found.
class LangFilterTest : public ::testing::Test {
protected:
    void TearDown() override { CLangFilter::Reset(); }
    CString write(const QByteArray& text)
    {
        // The name is fixed, so a second write replaces the first file, and a path returned
        // earlier then leads to the new text.
        const QString path = dir.filePath("filter.ppx");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return CString(path);
    }
    QTemporaryDir dir;
};

TEST_F(LangFilterTest, TheEditionsListsCorrectTheLanguages)
{
    // FRA is listed only for the other edition and must not count here. The region list also shows
    // that blanks are trimmed, small letters raised and the empty entry after the last comma
    // skipped.
    const CString file = write("[Andere]\nLanguages=FRA\n"
                               "[HVAC Desk]\nRegions= deu, AUT ,x1,\nLanguages=DEU,ENG\nPrintLanguages=ENG\n");
    CLangFilter::Init(file, "HVAC Desk");
    const CStringArray& regions = CLangFilter::GetRegionAbbrList();
    ASSERT_EQ(regions.GetSize(), 2); // "x1" is no token
    EXPECT_EQ(regions[0], CString("DEU"));
    EXPECT_EQ(regions[1], CString("AUT"));
    const struct {
        const char* language;
        int kind;
        int answer;
        const char* after;
    } cases[] = {
        {"ENG", 0, 1, "ENG"}, {"eng", 0, 1, "eng"}, {"FRA", 0, 0, "DEU"}, {"DEU", 1, 0, "ENG"}, {"", 1, 0, "ENG"},
    };
    // An answer of 1 leaves the language as it was written, even "eng". With 0 it is replaced by
    // the first entry of the list for that kind: FRA becomes DEU from Languages for kind 0, DEU
    // becomes ENG from PrintLanguages for kind 1.
    for (const auto& c : cases) {
        CString language(c.language);
        EXPECT_EQ(CLangFilter::CheckLanguage(language, c.kind), c.answer) << c.language << " " << c.kind;
        EXPECT_EQ(language, CString(c.after)) << c.language << " " << c.kind;
    }
}

TEST_F(LangFilterTest, WithoutFileOrSectionNothingIsFiltered)
{
    const CString file = write("[Andere]\nLanguages=FRA\n");
    for (const CString& path : {CString(dir.filePath("fehlt.ppx")), file}) {
        CLangFilter::Init(path, "HVAC Desk");
        EXPECT_TRUE(CLangFilter::GetRegionAbbrList().IsEmpty());
        CString language("ITA");
        EXPECT_EQ(CLangFilter::CheckLanguage(language, 0), 1);
        EXPECT_EQ(language, CString("ITA"));
    }
    // Too large a file is not read.
    CLangFilter::Init(write(QByteArray(CLangFilter::MaxFileSize + 1, ' ') + "\n[HVAC Desk]\nLanguages=DEU\n"), "HVAC Desk");
    CString language("ITA");
    // Had the file been read, its section would have turned ITA into DEU with the answer 0.
    EXPECT_EQ(CLangFilter::CheckLanguage(language, 0), 1);
}

} // namespace
