// Feeds arbitrary bytes, taken as UTF-8, to the expression parser of typed
// fields. It answers a finite value or an error with a reason, never both,
// and the same text always gives the same answer.
#include "platform/projectcore/CValString.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString text(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const CValString first(text);
    const CValString second(text);
    const bool reasonMatches = first.HasError() == !first.GetErrorText().IsEmpty();
    if (!reasonMatches || (!first.HasError() && !std::isfinite(first.GetValue())) || (first.HasError() && first.GetValue() != 0.0) ||
        (first.HasError() && first.IsExpression()) || first.HasError() != second.HasError() ||
        !(first.GetValue() == second.GetValue() || (std::isnan(first.GetValue()) && std::isnan(second.GetValue())))) {
        std::fprintf(stderr, "expression parser answered inconsistently\n");
        std::abort();
    }
    return 0;
}
