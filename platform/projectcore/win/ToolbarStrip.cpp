/*
 * Loads a toolbar strip, a row of square images in one PNG, and cuts single images out of it. On
 * screens with a pixel ratio above 1 a twin file of double size is preferred. The ratio stored in
 * the returned image tells the counting and cutting functions how large a cell is.
 */
#include "platform/projectcore/win/ToolbarStrip.h"

#include "platform/basekit/CLocalizer.h"
#include "platform/basekit/CLogger.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

#include <cmath>

namespace {

constexpr int TwinRatio = 2;

// The strip of `path` whose images are `cell` pixels square; null with the reason otherwise.
QImage readStrip(const QString& path, int cell, CString& error)
{
    const QFileInfo file(path);
    if (!file.isFile()) {
        error = CString::Formatted("Die Symbolleiste %s fehlt.", CString(path));
        return QImage();
    }
    if (file.size() > MaxStripBytes) {
        error = CString::Formatted("Die Symbolleiste %s ist zu groß (%d Bytes).", CString(path), static_cast<int>(file.size()));
        return QImage();
    }
    QImageReader reader(path);
    // Asks for the dimensions before the pixels are decoded. A size that cannot be determined is
    // invalid and fails the shape check too.
    const QSize size = reader.size();
    if (size.height() != cell || size.width() < cell || size.width() % cell != 0) {
        error = CString::Formatted("Die Symbolleiste %s hat nicht die Form %d x %d je Bild.", CString(path), cell, cell);
        return QImage();
    }
    QImage strip = reader.read();
    if (strip.isNull()) {
        error = CString::Formatted("Die Symbolleiste %s ist nicht lesbar: %s", CString(path), CString(reader.errorString()));
        return QImage();
    }
    return strip.convertToFormat(QImage::Format_ARGB32);
}

QString twinOf(const QString& path)
{
    QString twin = path;
    return twin.insert(twin.size() - 4, QStringLiteral("@2x"));
}

} // namespace

qreal ToolbarPixelRatio()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? qGuiApp->devicePixelRatio() : 1.0;
}

QImage LoadToolbarStrip(const CString& folder, const CString& bmpName, CString& error, const CString& versionName,
                        qreal ratio)
{
    QString name = bmpName.ToQString();
    if (name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) name.chop(4);
    CString path = folder + CString(name + QStringLiteral(".png"));
    // Done before the twin's name is formed, so the twin is sought beside the localised file.
    if (!versionName.IsEmpty()) path = CLocalizer::GetLocalizedFileEx(path, versionName);
    QImage strip = readStrip(path.ToQString(), ToolbarImageSize, error);
    if (strip.isNull() || ratio <= 1.0) return strip;

    const QString twinPath = twinOf(path.ToQString());
    if (!QFileInfo::exists(twinPath)) return strip;
    CString twinError;
    QImage twin = readStrip(twinPath, ToolbarImageSize * TwinRatio, twinError);
    // The twin must hold the same number of images, or an index would mean different pictures: 48
    // pixels need 96.
    if (!twin.isNull() && twin.width() != strip.width() * TwinRatio)
        twinError = CString::Formatted("Die Symbolleiste %s hat nicht so viele Bilder wie %s.", CString(twinPath), path);
    else if (!twin.isNull()) {
        twin.setDevicePixelRatio(TwinRatio);
        return twin;
    }
    // A faulty twin is only logged; the caller gets the normal strip and no error.
    CLogger::Write("Symbolleiste", twinError);
    return strip;
}

int ToolbarStripCount(const QImage& strip)
{
    // For a twin the cell doubles along with the width, so the count matches the normal strip's.
    const int cell = static_cast<int>(std::lround(ToolbarImageSize * strip.devicePixelRatio()));
    return strip.isNull() || strip.height() < cell ? 0 : strip.width() / cell;
}

QImage ToolbarStripImage(const QImage& strip, int index)
{
    // The count is 0 for a null strip, so this check covers that case as well.
    if (index < 0 || index >= ToolbarStripCount(strip)) return QImage();
    const int cell = static_cast<int>(std::lround(ToolbarImageSize * strip.devicePixelRatio()));
    return strip.copy(index * cell, 0, cell, cell); // the copy keeps the ratio
}
