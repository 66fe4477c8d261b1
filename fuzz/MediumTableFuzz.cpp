// Feeds arbitrary bytes as a medium file to the medium table. A file is
// taken whole or refused: a taken table has at least two rows with rising
// temperatures and positive specific heats, gives back each row's value at
// its temperature and a value between its neighbours' in between; a
// refused one is empty and answers 0.
#include "FuzzInput.h"

#include "platform/pipetables/MediumTabClass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MediumTabClass table;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool taken = table.LoadMediumText(text) != FALSE;
    if (taken != (table.IsLoaded() != FALSE)) FuzzFail("the answer and the table disagree");
    if (!taken) {
        if (!table.Rows().empty() || table.Cp(20.0) != 0.0) FuzzFail("a refused table answers");
        return 0;
    }
    const auto& rows = table.Rows();
    if (rows.size() < 2) FuzzFail("a table of fewer than two rows was taken");
    for (size_t i = 0; i < rows.size(); ++i) {
        const MediumTabClass::tRow& row = rows[i];
        if (!std::isfinite(row.Temperature) || !std::isfinite(row.Cp) || row.Cp <= 0.0)
            FuzzFail("a row that is no finite positive value was taken");
        if (table.Cp(row.Temperature) != row.Cp) FuzzFail("a row's own temperature gives another value");
        if (i == 0) continue;
        const MediumTabClass::tRow& before = rows[i - 1];
        if (row.Temperature <= before.Temperature) FuzzFail("temperatures do not rise");
        const double middle = before.Temperature + (row.Temperature - before.Temperature) / 2;
        const double cp = table.Cp(middle);
        if (!std::isfinite(cp) || cp < std::min(before.Cp, row.Cp) * (1 - 1e-12) ||
            cp > std::max(before.Cp, row.Cp) * (1 + 1e-12))
            FuzzFail("a value between two rows lies outside theirs");
    }
    if (table.Cp(rows.front().Temperature - 1e300) != rows.front().Cp ||
        table.Cp(rows.back().Temperature + 1e300) != rows.back().Cp)
        FuzzFail("outside the table the end rows do not hold");
    return 0;
}
