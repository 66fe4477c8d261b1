#pragma once
// The stored form of one drawing variable (see TORVEKVARS.h for the layout)
// and the escaping of its texts. Internal to the store.

#include "platform/arx/AcDbValueItem.h"
#include "platform/cadkit/TORVEKVARS.h"

#include <vector>

struct TORVEKVARS::Value {
    enum Type { kNone = 0, kInt = 1, kReal = 2, kText = 3, kContainer = 4 };
    Type type = kNone;
    int mark = 0; // the save type it was made with
    int i = 0;
    double d = 0.0;
    CString s;
    // A container's groups as the record wrote them.
    std::vector<AcDbValueItem> items;
};

// The xrecord chain of a value; the caller owns it.
resbuf* encodeVarRecord(const TORVEKVARS::Value& value);
// False when the items are no variable record.
bool decodeVarRecord(const std::vector<AcDbValueItem>& items, TORVEKVARS::Value& value);
// A container's groups from what its WriteToResbuf appended; false when a
// buffer cannot be kept.
bool containerItemsOf(const resbuf* chain, std::vector<AcDbValueItem>& items);
// The chain of result types the container reads (see TorvekVarsContainer.h).
resbuf* containerReadChain(const std::vector<AcDbValueItem>& items);

CString escapeVarText(const CString& text);
// The text again; a piece that is not between '|' is taken as it is.
CString unescapeVarText(const CString& piece);
