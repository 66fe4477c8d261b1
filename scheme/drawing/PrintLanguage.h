#pragma once
// Texts of a pass that go onto the printed drawing are translated into the
// print language (the scope is the base kit's, shared with the plug-ins).

#include "platform/basekit/PrintLanguageScope.h"
