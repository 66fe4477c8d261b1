/*
 * Turns the five tab-separated tables of a folder into typed rows, or stops at the first fault
 * with a German message. ReadTables calls one reader per table; each lets TsvFile split and check
 * the columns, then parses the cells with the small helpers here. Plain blocks and expanded
 * families both pass through parseBlock and land in the same vector. The readers append to the
 * rows they are given, so a caller that wants a fresh result must clear them first. Whether
 * shapes, nested names and palette entries refer to something real is not checked here.
 */
#include "tools/symlibgen/SymTables.h"

#include "tools/symlibgen/TsvFile.h"

#include <QDir>
#include <QRegularExpression>

#include <cmath>

namespace symlib {
namespace {

const QStringList kBlockColumns = {"name", "folders", "shape", "params", "points", "nested", "units", "type", "set"};

bool fail(QString& error, const CellPlace& place, const QString& text)
{
    error = PlaceMessage(place, text);
    return false;
}

bool parseNumber(const QString& text, double& value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

// "key=value;key=value" or "-".
bool parseParams(const QString& text, const CellPlace& place, std::map<QString, double>& params, QString& error)
{
    params.clear();
    if (text == "-" || text.isEmpty()) return true;
    for (const QString& item : text.split(u';')) {
        const qsizetype eq = item.indexOf(u'=');
        double value = 0;
        // An index of -1 means no "=", 0 an empty name; both are refused, as is the empty item
        // that a trailing ";" leaves.
        if (eq <= 0 || !parseNumber(item.mid(eq + 1), value))
            return fail(error, place, QStringLiteral("Parameter „%1“ ist nicht von der Form name=Zahl.").arg(item));
        if (!params.emplace(item.left(eq), value).second)
            return fail(error, place, QStringLiteral("Parameter „%1“ steht doppelt.").arg(item.left(eq)));
    }
    return true;
}

// "TAG@x,y=text;…", "auto" or "-".
bool parsePoints(const QString& text, const CellPlace& place, BlockRow& row, QString& error)
{
    row.points.clear();
    row.autoPoints = text == "auto";
    if (text == "-" || text.isEmpty() || row.autoPoints) return true;
    // The tag may be empty here so that the check further down can report it with its own message.
    // "P1@-3.125,0=XW" gives tag P1, x -3.125, y 0 and text XW. The text may be empty or hold
    // further "=" signs, but no ";", because the cell is split there first.
    static const QRegularExpression form(QStringLiteral("^([^@=;,\\s]*)@([^,=]+),([^,=]+)=(.*)$"));
    for (const QString& item : text.split(u';')) {
        const QRegularExpressionMatch m = form.match(item);
        PointDef p;
        if (!m.hasMatch() || !parseNumber(m.captured(2), p.x) || !parseNumber(m.captured(3), p.y))
            return fail(error, place, QStringLiteral("Punkt „%1“ ist nicht von der Form TAG@x,y=Text.").arg(item));
        p.tag = m.captured(1);
        p.text = m.captured(4);
        if (p.tag.isEmpty()) return fail(error, place, QStringLiteral("Punkt „%1“ hat keinen Tag.").arg(item));
        // Junction points are interchangeable sockets and may share a tag.
        const bool socket = p.tag.size() > 2 && p.tag[2] == u'A';
        for (const PointDef& other : row.points)
            if (other.tag == p.tag && !socket)
                return fail(error, place, QStringLiteral("Der Tag „%1“ steht doppelt.").arg(p.tag));
        row.points.push_back(p);
    }
    return true;
}

// "NAME@x,y,rotation,scale;…" or "-".
bool parseNested(const QString& text, const CellPlace& place, std::vector<NestedDef>& nested, QString& error)
{
    nested.clear();
    if (text == "-" || text.isEmpty()) return true;
    for (const QString& item : text.split(u';')) {
        const qsizetype at = item.indexOf(u'@');
        // Without a name before the "@" the list stays empty, so the size test fails first and the
        // indexed reads are not reached. "S_B@0,0,0,1" places S_B at the origin, unrotated and at
        // scale 1. A scale of 0 is refused, a negative one passes.
        const QStringList numbers = at > 0 ? item.mid(at + 1).split(u',') : QStringList();
        NestedDef n;
        if (numbers.size() != 4 || !parseNumber(numbers[0], n.x) || !parseNumber(numbers[1], n.y) ||
            !parseNumber(numbers[2], n.rotation) || !parseNumber(numbers[3], n.scale) || n.scale == 0)
            return fail(error, place,
                        QStringLiteral("Eingefügter Block „%1“ ist nicht von der Form NAME@x,y,Drehung,Maßstab.").arg(item));
        n.name = item.left(at);
        nested.push_back(n);
    }
    return true;
}

using Cells = std::map<QString, std::pair<QString, CellPlace>>;

// Fills one BlockRow from its nine cells, stopping at the first bad one. The map must hold an
// entry for each name in kBlockColumns, since at() throws for a missing key; both readers build it
// from that list. The shape is not checked here: any name is accepted.
bool parseBlock(const Cells& cells, const CellPlace& rowPlace, BlockRow& row, QString& error)
{
    const auto text = [&](const char* c) { return cells.at(c).first; };
    const auto place = [&](const char* c) { return cells.at(c).second; };
    row.place = rowPlace;
    for (const auto& [column, cell] : cells) row.cells[column] = cell.second;
    row.name = text("name");
    // A "{v}" left unreplaced fails here too, since braces are not in the set; so do blanks,
    // umlauts and slashes.
    static const QRegularExpression nameForm(QStringLiteral("^[A-Za-z0-9_\\-]+$"));
    if (!nameForm.match(row.name).hasMatch())
        return fail(error, place("name"), QStringLiteral("„%1“ ist kein zulässiger Blockname.").arg(row.name));
    row.folders.clear();
    // Only "-" stands for no folder. An empty cell splits into one empty string, which is not a
    // known folder, and is refused.
    if (text("folders") != "-") {
        for (const QString& f : text("folders").split(u',')) {
            if (!KnownFolders().contains(f))
                return fail(error, place("folders"), QStringLiteral("Unbekannter Ordner „%1“.").arg(f));
            if (row.folders.contains(f))
                return fail(error, place("folders"), QStringLiteral("Der Ordner „%1“ steht doppelt.").arg(f));
            row.folders << f;
        }
    }
    row.shape = text("shape");
    if (!parseParams(text("params"), place("params"), row.params, error)) return false;
    if (!parsePoints(text("points"), place("points"), row, error)) return false;
    if (!parseNested(text("nested"), place("nested"), row.nested, error)) return false;
    if (text("units") == "mm") row.millimetres = true;
    else if (text("units") == "factor") row.millimetres = false;
    else return fail(error, place("units"), QStringLiteral("Einheit „%1“: erwartet „factor“ oder „mm“.").arg(text("units")));
    // Unset and 0 are different: "-" leaves the type empty, while "0" stores the number 0 as the
    // type the name must have.
    row.type.reset();
    if (text("type") != "-") {
        bool ok = false;
        const int t = text("type").toInt(&ok);
        if (!ok || t < 0) return fail(error, place("type"), QStringLiteral("Typ „%1“ ist keine Zahl.").arg(text("type")));
        row.type = t;
    }
    if (text("set") == "road") row.road = true;
    else if (text("set") == "full") row.road = false;
    else return fail(error, place("set"), QStringLiteral("Satz „%1“: erwartet „road“ oder „full“.").arg(text("set")));
    return true;
}

// "15..165/15,158,169" or "01..16": the values as texts, the width of a
// range taken from its first bound ("01" gives two digits).
bool expandValues(const QString& text, const CellPlace& place, QStringList& values, QString& error)
{
    values.clear();
    static const QRegularExpression range(QStringLiteral("^(\\d+)\\.\\.(\\d+)(?:/(\\d+))?$"));
    for (const QString& item : text.split(u',')) {
        const QRegularExpressionMatch m = range.match(item);
        if (m.hasMatch()) {
            // "15..165/15" gives 15, 30 and so on to 165, eleven values. The end counts only if a
            // step lands on it: "1..6/2" stops at 5.
            const int from = m.captured(1).toInt();
            const int to = m.captured(2).toInt();
            const int step = m.captured(3).isEmpty() ? 1 : m.captured(3).toInt();
            // The step is tested before it divides. A quotient of 1000 still passes, so one range
            // yields at most 1001 values, as "0..1000" does.
            if (step <= 0 || to < from || (to - from) / step > 1000)
                return fail(error, place, QStringLiteral("Bereich „%1“ ist leer oder zu groß.").arg(item));
            // Numbers shorter than the first bound are padded with zeros, longer ones are not cut:
            // "8..10" gives 8, 9, 10 and "08..10" gives 08, 09, 10.
            const int width = int(m.captured(1).size());
            for (int v = from; v <= to; v += step) values << QStringLiteral("%1").arg(v, width, 10, QChar(u'0'));
        } else if (!item.isEmpty() && item.toInt() >= 0 && QRegularExpression("^\\d+$").match(item).hasMatch()) {
            values << item;
        } else {
            return fail(error, place, QStringLiteral("Wert „%1“ ist weder Zahl noch Bereich a..b/Schritt.").arg(item));
        }
    }
    return true;
}

// "{v}" is the value; "{v+2}" and "{v*50}" do simple arithmetic on it, so
// the outlet count and the header length follow the number in the name.
QString substitute(QString text, const QString& value)
{
    static const QRegularExpression expr(QStringLiteral("\\{v([+*])(\\d+(?:\\.\\d+)?)\\}"));
    QRegularExpressionMatch m;
    // With the value 15, "{v+2}" becomes 17 and "{v*50}" becomes 750. Each pass replaces the first
    // match with a plain number that holds no braces, so the loop ends.
    while ((m = expr.match(text)).hasMatch()) {
        const double v = value.toDouble();
        const double k = m.captured(2).toDouble();
        const double r = m.captured(1) == "+" ? v + k : v * k;
        // Arithmetic goes through a double and drops leading zeros: "{v+2}" with "01" gives 3,
        // while "{v}" below puts in "01" unchanged. Twelve significant digits hide rounding noise
        // such as in 3 * 0.1.
        text.replace(m.capturedStart(), m.capturedLength(), QString::number(r, 'g', 12));
    }
    return text.replace(QStringLiteral("{v}"), value);
}

} // namespace

const QStringList& KnownFolders()
{
    static const QStringList folders = {"sym:Sanitaer", "sym:Heizung", "sym:Gas", "fit", "pt", "gas",
                                        "hyd",          "lab",         "usr",     "blk"};
    return folders;
}

bool ReadBlockTable(const QString& path, std::vector<BlockRow>& rows, QString& error)
{
    TsvFile file;
    if (!file.Read(path, kBlockColumns, {}, error)) return false;
    for (const TsvFile::Row& r : file.Rows()) {
        Cells cells;
        for (const QString& c : kBlockColumns) cells[c] = {file.Field(r, c), file.Place(r, c)};
        BlockRow row;
        if (!parseBlock(cells, file.Place(r, "name"), row, error)) return false;
        rows.push_back(std::move(row));
    }
    return true;
}

// Each table line is a template that gives one BlockRow per value, in the order of the values
// cell. The placeholder may stand in any of the block columns, and parsing happens after the
// replacement, so "{v*50}" in params is a number by the time parseParams sees it.
bool ReadFamilyTable(const QString& path, std::vector<BlockRow>& rows, QString& error)
{
    TsvFile file;
    QStringList columns = kBlockColumns;
    columns << "values";
    if (!file.Read(path, columns, {}, error)) return false;
    for (const TsvFile::Row& r : file.Rows()) {
        QStringList values;
        if (!expandValues(file.Field(r, "values"), file.Place(r, "values"), values, error)) return false;
        // Without "{v}" in the name, all rows of the family would be called the same. A name with
        // only "{v+2}" is refused as well.
        if (!file.Field(r, "name").contains(QStringLiteral("{v}")))
            return fail(error, file.Place(r, "name"), QStringLiteral("Der Familienname enthält kein „{v}“."));
        for (const QString& v : values) {
            Cells cells;
            // The text is the replaced one but the place is that of the template cell, so a fault
            // in an expanded row points to the line to edit.
            for (const QString& c : kBlockColumns) cells[c] = {substitute(file.Field(r, c), v), file.Place(r, c)};
            BlockRow row;
            if (!parseBlock(cells, file.Place(r, "name"), row, error)) return false;
            rows.push_back(std::move(row));
        }
    }
    return true;
}

bool ReadPaletteTable(const QString& path, std::vector<PaletteRow>& rows, QString& error)
{
    const QStringList columns = {"generator", "page",    "pagename", "order",           "BlockName",
                                 "DisplayName", "HideButton", "UseSymbolFactor", "UseMedium", "Explode",
                                 "Height",    "LayerComponent"};
    TsvFile file;
    // These three may be missing from the header. Field then returns an empty text, which is also
    // what "-" becomes further down.
    if (!file.Read(path, columns, {"SlideName", "ConnMode", "AttrTags"}, error)) return false;
    for (const TsvFile::Row& r : file.Rows()) {
        PaletteRow row;
        row.place = file.Place(r, "generator");
        row.generator = file.Field(r, "generator");
        row.page = file.Field(r, "page");
        row.pageName = file.Field(r, "pagename");
        row.blockName = file.Field(r, "BlockName");
        row.slideName = file.Field(r, "SlideName");
        if (row.slideName == "-") row.slideName.clear();
        row.displayName = file.Field(r, "DisplayName");
        // "-": no component of its own, so the drawing puts the symbol on its
        // net's standard symbol layers, which the net's calculation reads.
        row.layerComponent = file.Field(r, "LayerComponent");
        if (row.layerComponent == "-") row.layerComponent.clear();
        row.connMode = file.Field(r, "ConnMode");
        if (row.connMode == "-") row.connMode.clear();
        row.attrTags = file.Field(r, "AttrTags");
        if (row.attrTags == "-") row.attrTags.clear();
        row.attrTagsPlace = file.Place(r, "AttrTags");
        // The lambda sets error itself and returns only success. The chain of || below stops at
        // the first failure, so a later column cannot overwrite the message.
        const auto integer = [&](const char* c, int& out) {
            bool ok = false;
            out = file.Field(r, c).toInt(&ok);
            if (!ok) fail(error, file.Place(r, c), QStringLiteral("„%1“ ist keine ganze Zahl.").arg(file.Field(r, c)));
            return ok;
        };
        if (!integer("order", row.order) || !integer("HideButton", row.hideButton) ||
            !integer("UseSymbolFactor", row.useSymbolFactor) || !integer("UseMedium", row.useMedium) ||
            !integer("Explode", row.explode))
            return false;
        if (!parseNumber(file.Field(r, "Height"), row.height))
            return fail(error, file.Place(r, "Height"), QStringLiteral("„%1“ ist keine Zahl.").arg(file.Field(r, "Height")));
        for (const char* c : {"generator", "page", "pagename", "BlockName", "DisplayName"})
            if (file.Field(r, c).isEmpty()) return fail(error, file.Place(r, c), QStringLiteral("Das Feld ist leer."));
        rows.push_back(std::move(row));
    }
    return true;
}

// The trades are split at commas and, like the shape, stored without a check against known names.
bool ReadPreviewTable(const QString& path, std::vector<PreviewRow>& rows, QString& error)
{
    TsvFile file;
    if (!file.Read(path, {"name", "trades", "shape", "params"}, {}, error)) return false;
    for (const TsvFile::Row& r : file.Rows()) {
        PreviewRow row;
        row.place = file.Place(r, "name");
        row.name = file.Field(r, "name");
        row.trades = file.Field(r, "trades").split(u',');
        row.shape = file.Field(r, "shape");
        if (row.name.isEmpty()) return fail(error, row.place, QStringLiteral("Der Name ist leer."));
        if (!parseParams(file.Field(r, "params"), file.Place(r, "params"), row.params, error)) return false;
        rows.push_back(std::move(row));
    }
    return true;
}

bool ReadLinetypeTable(const QString& path, std::vector<LinetypeRow>& rows, QString& error)
{
    // As many elements as a drawing's linetype record and the program's
    // linetype reader take.
    constexpr int kMaxElements = 12;
    static const QRegularExpression nameForm(QStringLiteral("^[A-Za-z0-9_\\-$]+$"));
    TsvFile file;
    if (!file.Read(path, {"name", "description", "pattern"}, {}, error)) return false;
    for (const TsvFile::Row& r : file.Rows()) {
        LinetypeRow row;
        row.place = file.Place(r, "name");
        row.name = file.Field(r, "name");
        // The linetype reader trims a description, so the table's is taken trimmed.
        row.description = file.Field(r, "description").trimmed();
        if (!nameForm.match(row.name).hasMatch())
            return fail(error, row.place, QStringLiteral("„%1“ ist kein zulässiger Linientypname.").arg(row.name));
        // Names are compared without regard to case, here and against the earlier rows, so
        // "CONTINUOUS" and a second "vl" after "VL" are refused.
        for (const char* fixed : {"Continuous", "ByLayer", "ByBlock"})
            if (row.name.compare(QLatin1String(fixed), Qt::CaseInsensitive) == 0)
                return fail(error, row.place, QStringLiteral("„%1“ hat jede Zeichnung schon.").arg(row.name));
        for (const LinetypeRow& other : rows)
            if (other.name.compare(row.name, Qt::CaseInsensitive) == 0)
                return fail(error, row.place, QStringLiteral("Der Linientyp „%1“ steht doppelt.").arg(row.name));
        const CellPlace patternPlace = file.Place(r, "pattern");
        const QStringList items = file.Field(r, "pattern").split(u',');
        if (items.size() > kMaxElements)
            return fail(error, patternPlace, QStringLiteral("Das Muster hat mehr als %1 Elemente.").arg(kMaxElements));
        double length = 0;
        for (const QString& item : items) {
            double value = 0;
            if (!parseNumber(item, value))
                return fail(error, patternPlace, QStringLiteral("„%1“ im Muster ist keine Zahl.").arg(item));
            row.pattern.push_back(value);
            // Gaps are negative, so absolute values are summed: "15,-2" has length 17. Dots add
            // nothing, and "0,0" ends at 0 and is refused below.
            length += std::fabs(value);
        }
        if (length <= 0) return fail(error, patternPlace, QStringLiteral("Das Muster hat keine Länge."));
        rows.push_back(std::move(row));
    }
    return true;
}

bool ReadTables(const QString& folder, Tables& tables, QString& error)
{
    const QDir dir(folder);
    // The readers append, so old content has to go first; otherwise a second call would add to the
    // first.
    tables = Tables();
    // The && stops at the first reader that fails, which keeps its message in error; tables may
    // then be partly filled. Families come after the plain blocks in the same vector.
    return ReadBlockTable(dir.filePath("blocks.tsv"), tables.blocks, error) &&
           ReadFamilyTable(dir.filePath("families.tsv"), tables.blocks, error) &&
           ReadPaletteTable(dir.filePath("palette.tsv"), tables.palette, error) &&
           ReadPreviewTable(dir.filePath("previews.tsv"), tables.previews, error) &&
           ReadLinetypeTable(dir.filePath("linetypes.tsv"), tables.linetypes, error);
}

} // namespace symlib
