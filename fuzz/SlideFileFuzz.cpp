// Feeds arbitrary bytes to the slide reader. A refused text leaves no
// elements; an accepted one is written again and reads back to the same
// elements, and its written form is stable.
#include "platform/designui/SlideFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "slide round trip broken: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t>(SlideFile::MaxFileBytes) + 16) return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    SlideFile slide;
    CString error;
    if (!slide.ReadFromText(input, error)) {
        if (!slide.IsEmpty()) fail("refused text left elements behind");
        if (error.IsEmpty()) fail("refusal without a reason");
        return 0;
    }
    QByteArray written;
    if (!slide.ToText(written, error)) fail("accepted slide cannot be written");
    SlideFile again;
    if (!again.ReadFromText(written, error)) fail("written slide cannot be read");
    if (!(again.Elements() == slide.Elements())) fail("slide read back differs");
    QByteArray second;
    if (!again.ToText(second, error) || second != written) fail("second writing differs");
    return 0;
}
