// Feeds arbitrary texts of the net object's messages to the output-page
// form the pipe-network plug-ins give them. Nothing may crash; the result is
// never longer than the text, holds no CR LF and ends in no blank or line
// break; only kinds 1 and 2 print a line.
//
// Input: the first byte is the message kind, the rest the text as UTF-8.
#include "FuzzInput.h"
#include "netmodules/CZeqRnReportExt.h"
#include "netmodules/CalcMessages.h"
#include "platform/projectcore/CAusgabePage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "message form broken: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const int kind = static_cast<int>(data[0] % 5);
    const CString text = CString::FromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    const CString shown = NetModules::NormaliseMessageText(text);
    if (shown.GetLength() > text.GetLength()) fail("longer than the text");
    if (shown.Find(CString("\r\n")) >= 0) fail("CR LF kept");
    if (!shown.IsEmpty()) {
        const char16_t last = shown[shown.GetLength() - 1];
        if (last == u' ' || last == u'\n' || last == u'\r') fail("trailing blank or break");
    }

    CAusgabePage::DeleteContents();
    JozRnModule::tMessage record;
    record.Kind = kind;
    record.Text = text;
    const bool printed = NetModules::PrintMessage(record, new CZeqRnReportExt(0), 800);
    if (printed != (kind == 1 || kind == 2)) fail("kind");
    if (CAusgabePage::GetLineCount() != (printed ? 1 : 0)) fail("line count");
    if (printed && CAusgabePage::GetLine(0)->m_strText != shown) fail("printed text");
    return 0;
}
