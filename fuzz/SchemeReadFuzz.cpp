// Feeds arbitrary bytes, taken as UTF-8, to the scheme reader; the first byte
// picks the expected net type. A refused text must leave an open scheme as it
// was; an accepted one keeps every side's keys unique and ascending and reads
// back from its own writing unchanged.
#include "scheme/model/CSgFiler.h"
#include "scheme/model/testsupport/MemoryDocument.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "scheme reader broken: %s\n", what);
    std::abort();
}

using Document = MemoryDocument;

void CheckKeys(const SG::tStrangSide& side)
{
    int last = -1;
    for (const SG::tSymbol& s : side.Symbols) {
        if (s.Key <= last) fail("keys of a side not ascending");
        last = s.Key;
        if (s.SubElements) CheckKeys(*s.SubElements);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 1024 * 1024) return 0;
    const int net = static_cast<int>(data[0] % 5) - 1;
    const CString input = CString::FromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));

    Document open; // an open scheme that a refused read must not touch
    open.filer.New(SG::eNetHeating);
    open.filer.GetStrangData(0);
    open.filer.GetSymbol(SG::tSymbolPos(0, 0, SG::eSideLeft, 0)).SetBlockName(CString("H_701"));
    const CString before = open.Text();
    if (!open.filer.ReadFromString(input, net)) {
        if (!(open.Text() == before) || open.filer.NetType != SG::eNetHeating) fail("refused read changed the scheme");
        return 0;
    }

    Document first;
    if (!first.filer.ReadFromString(input, net)) fail("accepted once, refused once");
    for (int st = 0; st < first.filer.GetStoreyCount(); ++st)
        for (const SG::tStrang& strang : first.filer.GetStorey(st).Strangs)
            for (const SG::tStrangSide& side : strang.Sides) CheckKeys(side);
    const CString text = first.Text();
    Document second;
    if (!second.filer.ReadFromString(text, net)) fail("own writing refused");
    if (!(second.Text() == text)) fail("scheme read back differs");
    return 0;
}
