// symlibgen: generates the symbol library (block drawings, symbol files,
// previews) from the tables, into a fresh folder swapped in whole.
//   symlibgen --tables DIR --out DIR [--sheet FILE]
#include "scheme/model/SgSymbolTypes.h"
#include "tools/symlibgen/Library.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    symlib::RunOptions options;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (args[i] == "--tables") options.tables = value;
        else if (args[i] == "--out") options.out = value;
        else if (args[i] == "--sheet") options.sheet = value;
        else {
            std::fprintf(stderr, "symlibgen: unbekanntes Argument „%s“\n", qPrintable(args[i]));
            return 2;
        }
        ++i;
    }
    if (options.tables.isEmpty() || options.out.isEmpty()) {
        std::fprintf(stderr, "Aufruf: symlibgen --tables ORDNER --out ORDNER [--sheet DATEI]\n");
        return 2;
    }
    options.symbolType = [](const QString& name) { return int(SG::GetSymbolType(CString(name))); };
    QString error;
    if (!symlib::RunGenerator(options, error)) {
        std::fprintf(stderr, "symlibgen: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
