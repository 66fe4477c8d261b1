#include "app/ToolbarStrips.h"

#include "platform/basekit/CLogger.h"
#include "platform/mfc/win/CommandImages.h"

#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <array>
#include <utility>

QImage LoadToolbarStrip(const CString& folder, const CString& bmpName, CString& error)
{
    QString name = bmpName.ToQString();
    if (name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) name.chop(4);
    const QString path = folder.ToQString() + name + QStringLiteral(".png");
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
    const QSize size = reader.size();
    if (size.height() != ToolbarImageSize || size.width() < ToolbarImageSize || size.width() % ToolbarImageSize != 0) {
        error = CString::Formatted("Die Symbolleiste %s hat nicht die Form %d x %d je Bild.", CString(path),
                                   ToolbarImageSize, ToolbarImageSize);
        return QImage();
    }
    QImage strip = reader.read();
    if (strip.isNull()) {
        error = CString::Formatted("Die Symbolleiste %s ist nicht lesbar: %s", CString(path), CString(reader.errorString()));
        return QImage();
    }
    return strip.convertToFormat(QImage::Format_ARGB32);
}

void RegisterStripCommandImages(const CString& folder)
{
    static constexpr std::array<std::pair<int, UINT>, 13> kCommon{{
        {0, 30238}, {1, 30237}, {2, 32857}, {3, 30216}, {4, 30217}, {4, 31255}, {5, 1430},
        {6, 1431}, {7, 1432}, {8, 1433}, {9, 1434}, {10, 1435}, {11, 31254},
    }};
    static constexpr std::array<std::pair<int, UINT>, 3> kControls{{{0, 30003}, {1, 30004}, {2, 30005}}};
    const auto take = [&folder](const char* name, const auto& table) {
        CString error;
        const QImage strip = LoadToolbarStrip(folder, name, error);
        if (strip.isNull()) {
            CLogger::Write("Symbolleiste", error);
            return;
        }
        for (const auto& [index, id] : table)
            if ((index + 1) * ToolbarImageSize <= strip.width())
                AfxSetCommandImage(id, QIcon(QPixmap::fromImage(
                                           strip.copy(index * ToolbarImageSize, 0, ToolbarImageSize, ToolbarImageSize))));
    };
    take("CommonUserToolbarImages.bmp", kCommon);
    take("BaseControlImages.bmp", kControls);
}

QString ThemedIconName(UINT commandId)
{
    static constexpr std::array<std::pair<UINT, const char*>, 14> kNames{{
        {57600, "document-new"}, {57601, "document-open"}, {57603, "document-save"},
        {57609, "document-print-preview"}, {57643, "edit-undo"}, {57644, "edit-redo"}, {57635, "edit-cut"},
        {57634, "edit-copy"}, {57637, "edit-paste"}, {12322, "edit-find-replace"}, {12147, "go-previous"},
        {12148, "go-next"}, {12137, "preferences-system"}, {57664, "help-about"},
    }};
    for (const auto& [id, name] : kNames)
        if (id == commandId) return QString::fromLatin1(name);
    return QString();
}
