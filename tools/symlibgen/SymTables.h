#pragma once
// The tables the symbol library is generated from: tab-separated UTF-8
// files with one header row, read strictly. Every fault names the file,
// the line and the column (of the field, counted in characters from 1), so
// a broken table is mended where it is broken.

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace symlib {

struct CellPlace {
    QString file;
    int line = 0;
    int column = 0;
};

// "Datei …, Zeile …, Spalte …: <text>"
QString PlaceMessage(const CellPlace& place, const QString& text);

struct PointDef {
    QString tag;
    double x = 0;
    double y = 0;
    QString text;
};

struct NestedDef {
    QString name;
    double x = 0;
    double y = 0;
    double rotation = 0; // degrees
    double scale = 1;
};

struct BlockRow {
    QString name;
    QStringList folders;            // empty: only nested into other blocks
    QString shape;
    std::map<QString, double> params;
    std::vector<PointDef> points;
    bool autoPoints = false;        // the shape gives its points (fittings, manifolds)
    std::vector<NestedDef> nested;
    bool millimetres = false;
    std::optional<int> type;        // the dictionary type the name must have
    bool road = false;
    CellPlace place;                // the row (column 1)
    std::map<QString, CellPlace> cells; // by column name
};

struct PaletteRow {
    QString generator;
    QString page;
    QString pageName;
    int order = 0;
    QString blockName;
    QString slideName; // empty: the block name
    QString displayName;
    int hideButton = 0;
    int useSymbolFactor = 1;
    int useMedium = 1;
    int explode = 0;
    double height = 0;
    QString layerComponent;
    QString connMode; // empty: none
    // The connection tags of an entry without a block file (its media in the
    // property cache); empty: none. An entry with a file takes the file's.
    QString attrTags;
    CellPlace attrTagsPlace;
    CellPlace place;
};

struct PreviewRow {
    QString name;
    QStringList trades;
    QString shape;
    std::map<QString, double> params;
    CellPlace place;
};

// A linetype of the drawings: its name, its description and its pattern
// (drawing units; positive lengths are dashes, negative ones gaps, 0 a dot).
struct LinetypeRow {
    QString name;
    QString description;
    std::vector<double> pattern;
    CellPlace place;
};

struct Tables {
    std::vector<BlockRow> blocks; // families expanded, in table order
    std::vector<PaletteRow> palette;
    std::vector<PreviewRow> previews;
    std::vector<LinetypeRow> linetypes;
};

// Reads blocks.tsv, families.tsv, palette.tsv, previews.tsv and
// linetypes.tsv of the folder. FALSE with `error` naming the first fault.
bool ReadTables(const QString& folder, Tables& tables, QString& error);

// The single tables, for tests and for the reader above.
bool ReadBlockTable(const QString& path, std::vector<BlockRow>& rows, QString& error);
bool ReadFamilyTable(const QString& path, std::vector<BlockRow>& rows, QString& error);
bool ReadPaletteTable(const QString& path, std::vector<PaletteRow>& rows, QString& error);
bool ReadPreviewTable(const QString& path, std::vector<PreviewRow>& rows, QString& error);
bool ReadLinetypeTable(const QString& path, std::vector<LinetypeRow>& rows, QString& error);

// The folder names a block row may carry.
const QStringList& KnownFolders();

} // namespace symlib
