/*
 * Generates the symbol library from the tables. RunGenerator reads and checks them, writes
 * everything into a fresh folder beside the target, and swaps it in at the end. CheckTables has to
 * pass first, since the writers rely on what it establishes, such as known generators and
 * resolvable nested names. Block drawings, symbol files and slides all draw on the same rows, so a
 * button's connections and picture match its block.
 */
#include "tools/symlibgen/Library.h"

#include "platform/basekit/Node.h"
#include "platform/designui/SlideFile.h"
#include "tools/symlibgen/BlockDrawing.h"
#include "tools/symlibgen/ContactSheet.h"
#include "tools/symlibgen/LinetypesOut.h"
#include "tools/symlibgen/SlideOut.h"
#include "tools/symlibgen/TagRules.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <set>

namespace symlib {
namespace {

// Returns FALSE so that a check can report the table cell and leave in one statement.
bool fail(QString& error, const CellPlace& place, const QString& text)
{
    error = PlaceMessage(place, text);
    return false;
}

// Holds pointers into `t.blocks`, so the tables must outlive it and their block list must not
// change meanwhile. When a name occurs twice, the first row is kept.
struct Lookup {
    std::map<QString, const BlockRow*> rows;
    explicit Lookup(const Tables& t)
    {
        for (const BlockRow& r : t.blocks) rows.emplace(r.name, &r);
    }
    RowLookup fn() const
    {
        // The function refers to this Lookup and must not be used after it is gone.
        return [this](const QString& name) -> const BlockRow* {
            const auto it = rows.find(name);
            return it == rows.end() ? nullptr : it->second;
        };
    }
};

// Answers null when there is no such preview, which callers use as a plain test. The pointer leads
// into the tables.
const PreviewRow* previewOf(const Tables& t, const QString& name)
{
    for (const PreviewRow& p : t.previews)
        if (p.name == name) return &p;
    return nullptr;
}

// Goes from the simple to the combined, shape, points, nested names, whole picture, so that an
// error is reported at the cell that causes it.
bool checkBlock(const BlockRow& row, const Lookup& lookup, QString& error)
{
    if (!IsKnownShape(row.shape)) return fail(error, row.cells.at("shape"), QStringLiteral("Unbekannte Form „%1“.").arg(row.shape));
    ShapeOut geometry;
    QString why;
    if (!RowGeometry(row, geometry, why)) return fail(error, row.cells.at("params"), why);
    if (!IsLabelRow(row)) {
        // The parameter counts only with a value other than 0; "junction" present as 0 is the same
        // as absent.
        const bool junction = row.params.count("junction") && row.params.at("junction") != 0;
        for (const PointDef& p : geometry.points)
            if (!CheckConnectionPoint(p.tag, p.text, junction, why)) return fail(error, row.cells.at("points"), why);
    } else {
        for (const PointDef& p : geometry.points)
            if (p.tag.contains(u' '))
                return fail(error, row.cells.at("points"), QStringLiteral("Der Feldname „%1“ ist nicht zulässig.").arg(p.tag));
    }
    for (const NestedDef& n : row.nested)
        if (!lookup.rows.count(n.name))
            return fail(error, row.cells.at("nested"),
                        QStringLiteral("Der eingefügte Block „%1“ steht nicht in der Tabelle.").arg(n.name));
    // The picture itself is thrown away. Building it brings out errors that need the whole
    // nesting, such as a block that contains itself through others.
    std::vector<Prim> picture;
    if (!RowPicture(row, lookup.fn(), picture, why)) return fail(error, row.cells.at("nested"), why);
    return true;
}

// An entry without a block file names its connections itself; one with a
// file takes the file's, so that the cache and the drawn block agree.
bool checkPaletteTags(const PaletteRow& r, bool hasFile, QString& error)
{
    if (r.attrTags.isEmpty()) return true;
    if (hasFile)
        return fail(error, r.attrTagsPlace,
                    QStringLiteral("„%1“ hat eine Blockdatei; ihre Anschlüsse stehen in der Blockzeile.").arg(r.blockName));
    for (const QString& tag : r.attrTags.split(u':'))
        if (TagPipeType(tag) == 0)
            return fail(error, r.attrTagsPlace, QStringLiteral("Der Anschluss „%1“ nennt kein Medium.").arg(tag));
    return true;
}

// Writes one generator's buttons as a tree of pages and symbols. A page is created when its first
// button turns up.
bool writeSymbolFile(const Tables& tables, const QString& generator, const QString& root, QString& error)
{
    CNode tree(CString("Symbole"));
    CNode* pages = tree.AddChild(CString("Pages"));
    std::vector<const PaletteRow*> rows;
    for (const PaletteRow& r : tables.palette)
        if (r.generator == generator) rows.push_back(&r);
    // The stable sort keeps buttons with equal order in the sequence of the table.
    std::stable_sort(rows.begin(), rows.end(), [](const PaletteRow* a, const PaletteRow* b) { return a->order < b->order; });
    // A list rather than a map, so that pages stand in the order of their first button and not by
    // key. A page's display name comes from that first button too.
    std::vector<std::pair<QString, CNode*>> pageNodes;
    for (const PaletteRow* r : rows) {
        CNode* page = nullptr;
        for (auto& [key, node] : pageNodes)
            if (key == r->page) page = node;
        if (!page) {
            page = pages->AddChild(CString("Page"));
            page->AddLeaf(CString("Key"), CString(r->page));
            page->AddLeaf(CString("DisplayName"), CString(r->pageName));
            pageNodes.emplace_back(r->page, page);
        }
        // Only a row with a folder counts as a block with a file. Without one `block` stays null
        // and the entry's own tags are written below.
        const BlockRow* block = nullptr;
        for (const BlockRow& b : tables.blocks)
            if (b.name == r->blockName && !b.folders.isEmpty()) block = &b;
        CNode* symbol = page->AddChild(CString("Symbol"));
        symbol->AddLeaf(CString("BlockName"), CString(r->blockName));
        // The leaf is written only when the slide's name differs from the block's.
        if (!r->slideName.isEmpty() && r->slideName != r->blockName)
            symbol->AddLeaf(CString("SlideName"), CString(r->slideName));
        symbol->AddLeaf(CString("DisplayName"), CString(r->displayName));
        // The reader hides a button when the leaf is there at all.
        if (r->hideButton != 0) symbol->AddLeaf(CString("HideButton"), 1);
        symbol->AddLeaf(CString("UseSymbolFactor"), r->useSymbolFactor);
        symbol->AddLeaf(CString("UseMedium"), r->useMedium);
        symbol->AddLeaf(CString("Explode"), r->explode);
        // Heights are stored as whole numbers, rounded to the nearest: 2.5 becomes 3.
        symbol->AddLeaf(CString("Height"), int(std::lround(r->height)));
        symbol->AddLeaf(CString("LayerComponent"), CString(r->layerComponent));
        symbol->AddLeaf(CString("AttrTags"), CString(block ? ConnectionTags(*block) : r->attrTags));
        if (!r->connMode.isEmpty()) symbol->AddLeaf(CString("ConnMode"), CString(r->connMode));
    }
    const QString path = QDir(root).filePath(SymbolFilePath(generator));
    QDir().mkpath(QFileInfo(path).path());
    if (!tree.WriteToFile(CString(path))) {
        error = QStringLiteral("Die Symboldatei %1 lässt sich nicht schreiben.").arg(path);
        return false;
    }
    return true;
}

// Converts before it creates the folder, so primitives that cannot become a slide leave nothing on
// disk.
bool writeSlide(const std::vector<Prim>& prims, const QString& path, QString& error)
{
    SlideFile slide;
    QString why;
    if (!PrimsToSlide(prims, slide, why)) {
        error = QStringLiteral("%1: %2").arg(path, why);
        return false;
    }
    QDir().mkpath(QFileInfo(path).path());
    CString message;
    if (!slide.Write(CString(path), message)) {
        error = message.ToQString();
        return false;
    }
    return true;
}

// Writes below `root` only and stops at the first error. What is already there stays, and the
// caller removes the folder.
bool writeAll(const Tables& tables, const Lookup& lookup, const QString& root, QString& error)
{
    for (const BlockRow& row : tables.blocks) {
        for (const QString& folder : row.folders) {
            const QString dir = QDir(root).filePath(FolderPath(folder));
            QDir().mkpath(dir);
            QString why;
            // A block listed in several folders is written in full to each of them.
            if (!WriteBlockFile(QDir(dir).filePath(row.name + ".dxf"), row, lookup.fn(), why))
                return fail(error, row.place, why);
        }
    }
    // The set reduces the palette to one entry per generator, since writeSymbolFile gathers all
    // its rows by itself.
    std::set<QString> generators;
    for (const PaletteRow& r : tables.palette) generators.insert(r.generator);
    for (const QString& g : generators)
        if (!writeSymbolFile(tables, g, root, error)) return false;

    std::set<QString> slides;
    const auto slideOf = [&](const QString& trade, const QString& slideName, const QString& source,
                             const CellPlace& place) {
        const QString path = QDir(root).filePath(SlidePath(trade, slideName));
        // Several buttons may share a slide; the first one writes it and the others count as done.
        if (!slides.insert(path).second) return true;
        std::vector<Prim> prims;
        QString why;
        // A preview with the slide's name wins over the block's picture, so a table entry can
        // replace a drawing too detailed for a button.
        if (const PreviewRow* p = previewOf(tables, slideName)) {
            ShapeOut out;
            if (!BuildShape(p->shape, p->params, out, why)) return fail(error, p->place, why);
            prims = out.prims;
        } else if (const BlockRow* b = lookup.fn()(source)) {
            if (!RowPicture(*b, lookup.fn(), prims, why)) return fail(error, b->place, why);
        } else {
            return fail(error, place, QStringLiteral("„%1“ hat weder eine Blockdatei noch eine Vorschau.").arg(source));
        }
        if (!writeSlide(prims, path, error)) return false;
        return true;
    };
    for (const PaletteRow& r : tables.palette)
        if (!slideOf(TradeOfGenerator(r.generator), r.slideName.isEmpty() ? r.blockName : r.slideName, r.blockName,
                     r.place))
            return false;
    // Runs after the palette and adds the previews no button asked for. Those already written are
    // recognised by their path.
    for (const PreviewRow& p : tables.previews)
        for (const QString& trade : p.trades)
            if (!slideOf(trade, p.name, p.name, p.place)) return false;
    return WriteLinetypeFile(QDir(root).filePath(LinetypeFilePath()), tables.linetypes, error);
}

// The fresh folder replaces the old one whole; a crash in between leaves
// either the old or the new folder complete under its own name.
bool swapIn(const QString& fresh, const QString& target, QString& error)
{
    // Both side folders sit next to the target, so that the moves are renames and not copies.
    const QString old = target + ".old";
    // A leftover from an earlier run would make the rename below fail.
    QDir(old).removeRecursively();
    // On a first run there is no target and nothing to set aside.
    if (QFileInfo::exists(target) && !QDir().rename(target, old)) {
        error = QStringLiteral("Der Ordner %1 lässt sich nicht ersetzen.").arg(target);
        return false;
    }
    if (!QDir().rename(fresh, target)) {
        // Puts the previous folder back, so that a failed swap does not leave the target missing.
        QDir().rename(old, target);
        error = QStringLiteral("Der Ordner %1 lässt sich nicht an seinen Platz bringen.").arg(fresh);
        return false;
    }
    QDir(old).removeRecursively();
    return true;
}

} // namespace

// Translates the tables' short folder keys into paths below the library's root; an unknown key
// gives an empty string.
QString FolderPath(const QString& key)
{
    static const std::map<QString, QString> folders = {
        {"sym:Sanitaer", "Standard/Symbol Toolbars/Sanitaer/Symbols"},
        {"sym:Heizung", "Standard/Symbol Toolbars/Heizung/Symbols"},
        {"sym:Gas", "Standard/Symbol Toolbars/Gas/Symbols"},
        {"fit", "Standard/Fittings"},
        {"pt", "Standard/PTManifolds"},
        {"gas", "Standard/GasMeter"},
        {"hyd", "Standard/Hydraulics"},
        {"lab", "User/Labels"},
        {"usr", "User"},
        {"blk", "Blocks"}};
    const auto it = folders.find(key);
    return it == folders.end() ? QString() : it->second;
}

// Two generators share the trade "Sanitaer", and with it one slide folder. CheckTables takes the
// empty answer as the sign of an unknown generator.
QString TradeOfGenerator(const QString& generatorKey)
{
    if (generatorKey == "Generator_Sanitary" || generatorKey == "Generator_Sewerage") return "Sanitaer";
    if (generatorKey == "Generator_Heating") return "Heizung";
    if (generatorKey == "Generator_Gas") return "Gas";
    return QString();
}

QString SymbolFilePath(const QString& generatorKey)
{
    return QStringLiteral("Standard/Symbol Toolbars/%1/%2.sym").arg(TradeOfGenerator(generatorKey), generatorKey);
}

QString LinetypeFilePath() { return QStringLiteral("Install/linetypes.lin"); }

QString SlidePath(const QString& trade, const QString& name)
{
    return QStringLiteral("Standard/Symbol Toolbars/%1/Slides/%2.sld").arg(trade, name);
}

// Lists the tags in the order of the points, joined with colons: points A and B give "A:B". Label
// rows have fields instead of connections and give an empty string, as does a row whose geometry
// cannot be built.
QString ConnectionTags(const BlockRow& row)
{
    if (IsLabelRow(row)) return QString();
    ShapeOut geometry;
    QString why;
    if (!RowGeometry(row, geometry, why)) return QString();
    QStringList tags;
    for (const PointDef& p : geometry.points) tags << p.tag;
    return tags.join(u':');
}

// Stops at the first error and writes nothing. `symbolType` may be empty, in which case the
// expected types are not compared.
bool CheckTables(const Tables& tables, QString& error, const SymbolTypeOf& symbolType)
{
    const Lookup lookup(tables);
    std::map<QString, std::set<QString>> names; // folder -> names
    std::set<QString> all;
    for (const BlockRow& row : tables.blocks) {
        // A row with folders may repeat a name, as long as no folder receives it twice; a row
        // without folders may not repeat an earlier one.
        if (!all.insert(row.name).second && row.folders.isEmpty())
            return fail(error, row.place, QStringLiteral("Der Block „%1“ steht doppelt.").arg(row.name));
        for (const QString& f : row.folders)
            if (!names[f].insert(row.name).second)
                return fail(error, row.place, QStringLiteral("Der Block „%1“ steht doppelt im Ordner „%2“.").arg(row.name, f));
        if (!checkBlock(row, lookup, error)) return false;
        if (row.type && symbolType && symbolType(row.name) != *row.type)
            return fail(error, row.cells.at("type"),
                        QStringLiteral("„%1“ hat den Symboltyp %2, die Tabelle erwartet %3.")
                            .arg(row.name)
                            .arg(symbolType(row.name))
                            .arg(*row.type));
    }
    for (const PreviewRow& p : tables.previews) {
        if (!IsKnownShape(p.shape)) return fail(error, p.place, QStringLiteral("Unbekannte Form „%1“.").arg(p.shape));
        for (const QString& t : p.trades)
            if (t != "Sanitaer" && t != "Heizung" && t != "Gas")
                return fail(error, p.place, QStringLiteral("Unbekanntes Gewerk „%1“.").arg(t));
    }
    for (const PaletteRow& r : tables.palette) {
        if (TradeOfGenerator(r.generator).isEmpty())
            return fail(error, r.place, QStringLiteral("Unbekannter Generator „%1“.").arg(r.generator));
        const auto it = lookup.rows.find(r.blockName);
        // Being in the table is not enough: a row without folders exists only as a part of other
        // blocks and has no file.
        const bool hasFile = it != lookup.rows.end() && !it->second->folders.isEmpty();
        const QString slide = r.slideName.isEmpty() ? r.blockName : r.slideName;
        if (!hasFile && !previewOf(tables, r.blockName))
            return fail(error, r.place, QStringLiteral("„%1“ hat weder eine Blockdatei noch eine Vorschau.").arg(r.blockName));
        // Mirrors how slideOf finds a picture, first a preview under the slide's name, then the
        // block's own drawing.
        if (!previewOf(tables, slide) && !hasFile)
            return fail(error, r.place, QStringLiteral("Die Vorschau „%1“ fehlt.").arg(slide));
        if (!checkPaletteTags(r, hasFile, error)) return false;
    }
    return true;
}

bool RunGenerator(const RunOptions& options, QString& error)
{
    Tables tables;
    if (!ReadTables(options.tables, tables, error) || !CheckTables(tables, error, options.symbolType)) return false;
    const Lookup lookup(tables);
    // Drops a trailing slash, so "out/" leads to "out.new" beside the target and not to ".new"
    // inside it.
    const QString target = QDir::cleanPath(options.out);
    const QString fresh = target + ".new";
    // Clears what an interrupted run may have left, so that no stale files get into the new
    // library.
    QDir(fresh).removeRecursively();
    if (!QDir().mkpath(fresh)) {
        error = QStringLiteral("Der Ordner %1 lässt sich nicht anlegen.").arg(fresh);
        return false;
    }
    if (!writeAll(tables, lookup, fresh, error)) {
        QDir(fresh).removeRecursively();
        return false;
    }
    // The sheet goes to its own path and is optional. It is written before the swap, so an error
    // here still leaves the old library in place.
    if (!options.sheet.isEmpty() && !WriteContactSheet(options.sheet, tables.blocks, lookup.fn(), error)) {
        QDir(fresh).removeRecursively();
        return false;
    }
    return swapIn(fresh, target, error);
}

} // namespace symlib
