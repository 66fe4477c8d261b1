// Feeds arbitrary bytes as a symbol file on disk to the symbol-file reader.
// A refused file holds nothing; an accepted one answers every query on its
// pages and symbols, and its written text reads back as the same tree.
#include "platform/designui/CSymbolFile.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "symbol file reader broken: %s\n", what);
    std::abort();
}

// The scratch folder of this run, removed when the run ends.
struct ScratchFolder {
    QString path = QDir::tempPath() + QString("/symbolfile_fuzz_%1").arg(::getpid());
    ScratchFolder() { QDir().mkpath(path); }
    ~ScratchFolder() { QDir(path).removeRecursively(); }
};

const QString& scratchFolder()
{
    static const ScratchFolder folder;
    return folder.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = scratchFolder() + "/Eingabe.sym";
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail("scratch file");
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    CSymbolFile file;
    CString error;
    if (!file.Load(CString(path), error)) {
        if (file.GetRoot().GetChildCount() != 0 || file.GetPages()) fail("refused file left a tree behind");
        if (error.Find(CString(path)) < 0) fail("refusal does not name the file");
        return 0;
    }
    if (const CNode* pages = file.GetPages())
        for (const CNode* page = pages->FindChild(CString("Page")); page; page = pages->FindChild(CString("Page"), page))
            for (const CNode* symbol = page->FindChild(CString("Symbol")); symbol;
                 symbol = page->FindChild(CString("Symbol"), symbol)) {
                CString first;
                if (const CLeaf* leaf = symbol->FindLeaf(CString("BlockName"))) leaf->GetFirstValue(first);
                for (const char* name : {"BlockName", "SlideName", "DisplayName", "Height", "AttrTags"})
                    (void)file.GetSymbolValue(symbol, CString(name));
                if (!file.Contains(symbol)) fail("symbol outside its file");
            }
    // What Save would write, without its flushes to disk (they would slow the fuzzer to a crawl).
    CString written;
    if (!file.GetRoot().WriteToString(written)) fail("accepted file cannot be written");
    CSymbolFile again;
    if (!again.LoadFromText(written)) fail("written file cannot be read");
    if (!(again.GetRoot() == file.GetRoot())) fail("written file reads back differently");
    return 0;
}
