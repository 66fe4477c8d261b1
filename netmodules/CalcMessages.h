#pragma once
// The net object's messages as output-page lines: each linked to the symbol
// it concerns, its text brought into the page's one-line-per-thought form.

#include "platform/mfc/Types.h"
#include "platform/netobjects/JozRnModule.h"

class CJozRnModuleExports;
class CSgFiler;
class CZeqRnReportExt;

namespace NetModules {

// The text as the page shows it: "\r\n" becomes "\n"; from the second line
// break on, a break fewer than 32 characters after the previous one (counted
// from that break's place whether or not it was joined) becomes a blank;
// runs of blanks become one; the first ",\n" becomes ", "; trailing blanks
// and line breaks go.
CString NormaliseMessageText(const CString& text);

// Kind 1 an error line, kind 2 an information line, linked to the info's
// element; any other kind prints nothing. The page owns `info` once a line
// is printed; otherwise it is deleted here. True when a line was printed.
bool PrintMessage(const JozRnModule::tMessage& record, CZeqRnReportExt* info, UINT moduleId);

// One line per message of the net object, each with its symbol looked up in
// the scheme's drawing by handle (the first further handle the drawing knows
// when the message has none; then no element). Answers the number of
// messages.
int ReportMessages(CSgFiler& scheme, CJozRnModuleExports& net, UINT moduleId);

} // namespace NetModules
