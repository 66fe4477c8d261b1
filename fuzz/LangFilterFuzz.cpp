// Feeds arbitrary bytes as the filter file of the edition's regions and
// languages. Every region read is a three-letter token; a checked language
// is left as it was or becomes one the file allows, the same each time.
#include "platform/basekit/CLangFilter.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "language filter broken: %s\n", what);
    std::abort();
}

bool isToken(const CString& text)
{
    if (text.GetLength() != 3) return false;
    for (int i = 0; i < 3; ++i)
        if (text[i] < u'A' || text[i] > u'Z') return false;
    return true;
}

// The scratch folder of this run, removed when the run ends.
struct ScratchFolder {
    QString path = QDir::tempPath() + QString("/langfilter_fuzz_%1").arg(::getpid());
    ScratchFolder() { QDir().mkpath(path); }
    ~ScratchFolder() { QDir(path).removeRecursively(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFolder scratch;
    const QString path = scratch.path + "/filter.ppx";
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail("scratch file");
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    CLangFilter::Init(CString(path), "HVAC Desk");
    const CStringArray& regions = CLangFilter::GetRegionAbbrList();
    for (INT_PTR i = 0; i < regions.GetSize(); ++i)
        if (!isToken(regions[i])) fail("a region that is no token");
    for (int kind = 0; kind < 2; ++kind) {
        CString language("XYZ");
        const int answer = CLangFilter::CheckLanguage(language, kind);
        if (answer != 0 && answer != 1) fail("an answer other than 0 or 1");
        if (answer == 1 && language != "XYZ") fail("an allowed language changed");
        if (answer == 0 && !isToken(language)) fail("corrected to no token");
        CString again = language;
        if (CLangFilter::CheckLanguage(again, kind) != 1 || again != language) fail("a corrected language is not allowed");
    }
    CLangFilter::Reset();
    return 0;
}
