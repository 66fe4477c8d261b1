// Feeds arbitrary bytes as a toolbar strip of the support folder (the first
// byte chooses whether the same bytes also stand as its high-DPI twin and
// at which ratio it is read): the loader refuses with a reason, or answers
// a strip of whole 20 x 20 images with no reason, and the same bytes always
// give the same answer.
#include "platform/projectcore/win/ToolbarStrip.h"

#include "FuzzInput.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    if (!dir.isValid()) FuzzFail("no temporary folder");
    FuzzInput in(data, size);
    const uint8_t mode = in.byte();
    const QByteArray bytes(reinterpret_cast<const char*>(data) + (size ? 1 : 0), static_cast<qsizetype>(size ? size - 1 : 0));
    for (const char* name : {"Leiste.png", "Leiste@2x.png"}) QFile::remove(dir.filePath(name));
    const auto write = [&](const char* name) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) FuzzFail("cannot write the strip");
    };
    write("Leiste.png");
    if (mode & 1) write("Leiste@2x.png");
    const qreal ratio = (mode & 2) ? 2.0 : 1.0;
    const CString folder(dir.path() + "/");

    CString error, again;
    const QImage strip = LoadToolbarStrip(folder, "Leiste.bmp", error, CString(), ratio);
    const QImage second = LoadToolbarStrip(folder, "Leiste.bmp", again, CString(), ratio);
    if (strip.isNull() == error.IsEmpty()) FuzzFail("a refusal without a reason or a strip with one");
    if (strip != second || error != again) FuzzFail("the same bytes answered differently");
    if (!strip.isNull()) {
        const QSize size = strip.deviceIndependentSize().toSize();
        const int count = ToolbarStripCount(strip);
        if (size.height() != ToolbarImageSize || count < 1 || size.width() != count * ToolbarImageSize)
            FuzzFail("a strip that is not whole images of 20 x 20");
        if (ToolbarStripImage(strip, count - 1).isNull() || !ToolbarStripImage(strip, count).isNull())
            FuzzFail("the strip's images are not its count");
    }
    return 0;
}
