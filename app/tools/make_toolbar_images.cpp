// Writes the toolbar image strips and the program's icon into a folder (the
// support folder data/): each strip at 20 pixels and, as "<name>@2x.png", at
// 40; the icon at 64 and 256 pixels. Usage: make_toolbar_images <folder>
#include "app/tools/ToolbarArtwork.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: %s <Ordner>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]) + u'/';
    bool ok = true;
    for (const ToolbarArtwork::Strip& strip : ToolbarArtwork::Strips()) {
        ok &= ToolbarArtwork::DrawStrip(strip.name, 20).save(folder + strip.name + ".png");
        ok &= ToolbarArtwork::DrawStrip(strip.name, 40).save(folder + strip.name + "@2x.png");
    }
    ok &= ToolbarArtwork::DrawProgramIcon(64).save(folder + "hvacdesk.png");
    ok &= ToolbarArtwork::DrawProgramIcon(256).save(folder + "hvacdesk-256.png");
    if (!ok) std::fprintf(stderr, "Die Bilder konnten nicht alle geschrieben werden.\n");
    return ok ? 0 : 1;
}
