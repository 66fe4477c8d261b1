/*
 * Turns the net object's messages into lines on the output page. ReportMessages finds the symbol
 * for each message through its drawing handle, stores what it found in an info object and passes
 * that to PrintMessage, which tidies the text and prints it. Ownership of the info moves along the
 * same path, from the loop to PrintMessage and from there to the page.
 */
#include "netmodules/CalcMessages.h"

#include "netmodules/CZeqRnReportExt.h"
#include "platform/netobjects/CJozRnModuleExports.h"
#include "platform/projectcore/CAusgabePage.h"
#include "platform/projectcore/CProjekt.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/ObjectHandles.h"

#include <memory>

namespace NetModules {
namespace {

// Short continuation lines of the net object's texts read as one line.
void JoinShortLines(CString& text)
{
    constexpr int kMinLineDistance = 32;
    int previous = text.Find(u'\n');
    if (previous < 0) return;
    for (int at = text.Find(u'\n', previous + 1); at >= 0; at = text.Find(u'\n', at + 1)) {
        // With breaks at 10, 30 and 70 the second is 20 after the first and becomes a blank, while
        // the third is 40 after the second and stays.
        if (at - previous < kMinLineDistance) text.SetAt(at, u' ');
        previous = at;
    }
}

void CollapseBlanks(CString& text)
{
    // One pass only halves a run: four blanks become two, then one, so it repeats until nothing is
    // replaced.
    while (text.Replace(CString("  "), CString(" ")) > 0) {
    }
}

SG::tSymbol* SymbolOfHandle(CSgFiler& scheme, const CString& handle)
{
    // Null when there is no UI module or the handle gives a null id.
    CJozUiModule* ui = CJozUiModule::GetImplPtr();
    const AcDbObjectId id = ToObjectId(handle);
    return ui && !id.isNull() ? ui->FindSymbolByEntity(&scheme, id) : nullptr;
}

} // namespace

CString NormaliseMessageText(const CString& source)
{
    CString text = source;
    // Until none is left: a CR before a CR LF would make a new one.
    while (text.Replace(CString("\r\n"), CString("\n")) > 0) {
    }
    JoinShortLines(text);
    CollapseBlanks(text);
    // Searched after the short lines are joined, so it finds a break that the distance rule left
    // standing.
    const int comma = text.Find(CString(",\n"));
    if (comma >= 0) text.SetAt(comma + 1, u' ');
    text.TrimRight(CString(" \r\n"));
    return text;
}

bool PrintMessage(const JozRnModule::tMessage& record, CZeqRnReportExt* info, UINT moduleId)
{
    // Taken over before the first return, so the info is also deleted when the kind is not
    // printed.
    std::unique_ptr<CZeqRnReportExt> owned(info);
    if (record.Kind != JozRnModule::kError && record.Kind != JozRnModule::kInformation) return false;
    const CString text = NormaliseMessageText(record.Text);
    // Read before the print call, in whose arguments release() gives the info away.
    CProElement* element = info ? info->Element : nullptr;
    if (record.Kind == JozRnModule::kError)
        CAusgabePage::PrintError(element, 0, moduleId, text, 0, owned.release(), 0, 0, nullptr);
    else
        CAusgabePage::PrintInfo(element, 0, moduleId, text, 0, owned.release(), 0, 0, nullptr);
    return true;
}

int ReportMessages(CSgFiler& scheme, CJozRnModuleExports& net, UINT moduleId)
{
    CProjekt* prj = kivPrj();
    const int count = static_cast<int>(net.Messages.GetSize());
    for (int i = 0; i < count; ++i) {
        const JozRnModule::tMessage& record = net.Messages[i];
        auto info = std::make_unique<CZeqRnReportExt>(i);
        if (record.Handle.IsEmpty()) {
            for (INT_PTR h = 0; h < record.Handles.GetSize(); ++h)
                if (const SG::tSymbol* symbol = SymbolOfHandle(scheme, record.Handles[h])) {
                    info->Position = symbol->RunTime.Pos;
                    break;
                }
        } else if (const SG::tSymbol* symbol = SymbolOfHandle(scheme, record.Handle)) {
            info->Position = symbol->RunTime.Pos;
            info->Element = prj ? prj->GetPinel(symbol->Pin) : nullptr;
        }
        PrintMessage(record, info.release(), moduleId);
    }
    // Counts messages of a kind that PrintMessage skips as well, so it can exceed the number of
    // lines printed.
    return count;
}

} // namespace NetModules
