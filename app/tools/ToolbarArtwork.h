#pragma once
// The program's toolbar images and icon, drawn from vector shapes on a 20 x 20
// grid and scaled to any size: the four image strips the main toolbars load,
// the program's icon; and the pipe-network modules' scheme toolbar strip.
// Each strip is one row of square images.

#include <QImage>
#include <QString>

#include <vector>

namespace ToolbarArtwork {

struct Strip {
    QString name;  // file base name in the support folder, e.g. "BaseToolbar"
    int count = 0; // images in the strip
};

// The strips in the order of the toolbar tables.
const std::vector<Strip>& Strips();
// One strip of `size`-pixel images (size × count wide, size high).
QImage DrawStrip(const QString& name, int size);
// The program's icon.
QImage DrawProgramIcon(int size);

} // namespace ToolbarArtwork
