#pragma once
// MediumTabClass: the property table of one heat-transfer medium, read from
// a medium file (".mdd"), and its specific heat over the temperature.
//
// The file is text, UTF-8 or ASCII, at most 64 KiB: lines starting with '#'
// and blank lines are notes; the first other line is "MDD 1"; every further
// line is one row "<temperature in °C> <specific heat in J/(kg·K)>", two
// numbers with a decimal point, separated by blanks or tabs. Temperatures
// lie within ±1e6 °C and rise strictly from row to row; every specific heat
// is above 0 and at most 1e9; a table has at least two rows. A file that
// breaks any of this is refused whole: the table is then empty.

#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"

#include <string_view>
#include <vector>

class MediumTabClass {
public:
    struct tRow {
        double Temperature; // °C
        double Cp;          // J/(kg·K)
    };
    static constexpr long long kMaxFileSize = 64 * 1024;
    static constexpr double kMaxTemperature = 1e6;
    static constexpr double kMaxCp = 1e9;

    // Reads the medium file (the program's path form, '\\' or '/'). TRUE
    // when it was taken; FALSE when it is missing, unreadable, too large or
    // damaged, and the table is empty afterwards.
    BOOL LoadMedium(const CString& path);
    // The same from the file's text.
    BOOL LoadMediumText(std::string_view text);
    BOOL IsLoaded() const { return m_rows.empty() ? FALSE : TRUE; }
    const std::vector<tRow>& Rows() const { return m_rows; }

    // Specific heat in J/(kg·K) at the temperature, linear between the two
    // rows around it; below the first row the first row's value, above the
    // last the last one's (the table covers the liquid range). 0 without a
    // table or for a temperature that is no finite number.
    double Cp(double temperature) const;

private:
    std::vector<tRow> m_rows;
};
