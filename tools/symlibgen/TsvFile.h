#pragma once
// One tab-separated table: a header row naming the columns, then rows of
// exactly as many fields. Empty lines and lines starting with '#' are
// passed over (they keep their numbers, so faults name the line an editor
// shows).

#include "tools/symlibgen/SymTables.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace symlib {

class TsvFile {
public:
    struct Row {
        int line = 0;
        QStringList fields;
        std::vector<int> columns; // the column each field starts in
    };

    // FALSE with a placed `error` for a missing file, bad UTF-8, a missing
    // header column or a row of the wrong width.
    bool Read(const QString& path, const QStringList& requiredColumns, const QStringList& optionalColumns,
              QString& error);

    const std::vector<Row>& Rows() const { return m_rows; }
    // The field of the column; empty when an optional column is absent.
    QString Field(const Row& row, const QString& column) const;
    CellPlace Place(const Row& row, const QString& column) const;
    const QString& Path() const { return m_path; }

private:
    QString m_path;
    QStringList m_header;
    std::vector<Row> m_rows;
};

} // namespace symlib
