#pragma once
// The symbol library as a whole: where each file goes, the checks every
// row must pass, and the run that writes all of it into a fresh folder and
// swaps that in whole, so a failed run replaces nothing.

#include "tools/symlibgen/SymTables.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace symlib {

// The folder of a block row's folder key inside the support folder
// ("sym:Heizung" gives "Standard/Symbol Toolbars/Heizung/Symbols").
QString FolderPath(const QString& folderKey);
// The trade folder of a generator key ("Generator_Sewerage" gives
// "Sanitaer"); empty for an unknown key.
QString TradeOfGenerator(const QString& generatorKey);
QString SymbolFilePath(const QString& generatorKey);  // inside the support folder
QString SlidePath(const QString& trade, const QString& name);
// The linetype file; the program names it "Install/acadiso.lin" and finds
// this file beside that name.
QString LinetypeFilePath();
// The connection tags of a row joined by ':' (label fields are none).
QString ConnectionTags(const BlockRow& row);

// The symbol type the program gives a block name; the generator is handed
// the scheme model's classification.
using SymbolTypeOf = std::function<int(const QString& name)>;

// Every rule of the tables: known shapes and folders, the tag rules, one
// name per folder, nested blocks that exist, palette entries with a file
// or a preview, and (with `symbolType`) each row's dictionary type. FALSE
// with a placed `error`.
bool CheckTables(const Tables& tables, QString& error, const SymbolTypeOf& symbolType = {});

struct RunOptions {
    QString tables;   // the tables folder
    QString out;      // the generated support folders ("Standard", "User", "Blocks") and
                      // the linetype file ("Install/linetypes.lin") go here
    QString sheet;    // the contact sheet; empty: none
    SymbolTypeOf symbolType; // empty: types not checked
};

// Reads, checks and writes; FALSE with `error` and nothing replaced.
bool RunGenerator(const RunOptions& options, QString& error);

} // namespace symlib
