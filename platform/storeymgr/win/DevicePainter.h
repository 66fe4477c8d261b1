#pragma once
// Paints a device list with a QPainter whose transform maps the list's
// device units to the target's pixels: lines, fills, texts in a sans font
// at their height, rotation and anchor, and pictures. On screen every line
// is one pixel wide; on paper it has its weight in millimetres, at least
// one printer pixel.

#include "platform/storeymgr/DeviceList.h"

#include <QImage>

#include <map>
#include <string>

class CDC;
class QPainter;

class DevicePainter {
public:
    // `unitsPerMm`: device units per millimetre on paper; 0 draws hairlines.
    void paint(QPainter& painter, const DeviceList& list, double unitsPerMm);

    // The display list under the view on white, clipped to the rectangle
    // (device units of the DC), one pixel per line.
    void paintView(CDC& dc, const DisplayList& list, const ViewTransform& view, const DlRect& rect);

private:
    const QImage* picture(const std::string& path);
    std::map<std::string, QImage> m_pictures; // read once; a null image when unreadable
};
