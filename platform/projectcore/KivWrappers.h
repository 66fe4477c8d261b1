#pragma once
// Project commands that one module offers the others by name ("CreateDefHk"):
// a command takes a project node and answers one (the caller owns it).

#include "platform/basekit/Node.h"
#include "platform/mfc/CString.h"

#include <functional>

using KivWrapper = std::function<CProNodeBase*(const CProNodeBase& request)>;

// A second definition of the name replaces the first; an empty function
// withdraws it.
void kivDefWrapper(const CString& name, KivWrapper wrapper);
// The command of that name; null when no module offers it.
const KivWrapper* kivFindWrapper(const CString& name);
