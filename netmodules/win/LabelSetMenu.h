#pragma once
// The label sets the scheme command offers per net: key and menu text, in
// menu order, with the line after "ohne Beschriftung".

#include "platform/mfc/CString.h"

#include <vector>

namespace NetModules {

struct tLabelSetItem {
    CString key;
    CString text;         // translated
    bool separatorAfter = false;
};

// The items of the net type's menu; empty for a net type no row has.
std::vector<tLabelSetItem> LabelSetItems(int netType);

constexpr const char* NoLabelKey = "NOLABEL";

} // namespace NetModules
