// Feeds arbitrary bytes as a template file to the template chooser's list
// text: it refuses, or answers a text that is never empty (the project's
// name or the file's title), and the same bytes always give the same answer.
#include "app/TemplateChooser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CString first, second;
    const bool ok = TemplateChooser::ListTextOf(bytes, CString("Vorlage"), first);
    const bool again = TemplateChooser::ListTextOf(bytes, CString("Vorlage"), second);
    if (ok != again || first != second || (ok && first.IsEmpty()) || (!ok && !first.IsEmpty())) {
        std::fprintf(stderr, "template list text answered inconsistently\n");
        std::abort();
    }
    return 0;
}
