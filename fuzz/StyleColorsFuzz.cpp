// Feeds arbitrary bytes as a style file to the colour reader and as a stored
// table colour to the colour parser. The reader answers the same twice; the
// colours it takes, written back into the file, read back the same; a colour
// the parser takes is written in a form it reads back as that colour.
#include "platform/projectcore/StyleColors.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
std::vector<StyleColors::Color> colours()
{
    return {{CString("Registerkarten"), CString("Band"), RGB(1, 2, 3)},
            {CString("Fenster"), CString("Hintergrund"), RGB(4, 5, 6)}};
}

void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = dir.filePath(QStringLiteral("Fuzz_Style.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) return 0;
    file.close();

    std::vector<StyleColors::Color> first = colours(), second = colours();
    const bool read = StyleColors::Read(CString(path), first);
    if (read != StyleColors::Read(CString(path), second)) fail("style reader answered twice differently");
    for (size_t i = 0; i < first.size(); ++i)
        if (first[i].rgb != second[i].rgb) fail("style reader took different colours");
    if (read) {
        CString error;
        if (StyleColors::Write(CString(path), first, error)) {
            std::vector<StyleColors::Color> back = colours();
            if (!StyleColors::Read(CString(path), back)) fail("written style file does not read back");
            for (size_t i = 0; i < first.size(); ++i)
                if (back[i].rgb != first[i].rgb) fail("written colours read back changed");
        }
    }

    COLORREF rgb = 0;
    if (StyleColors::ParseRgb(QString::fromUtf8(bytes), rgb)) {
        COLORREF again = 0;
        if (!StyleColors::ParseRgb(StyleColors::FormatRgb(rgb), again) || again != rgb)
            fail("formatted colour does not parse back");
    }
    return 0;
}
