#include "netmodules/CZeqRnReportExt.h"

// Out of line, so the class has one home for its type information.
CZeqRnReportExt::~CZeqRnReportExt() = default;
