/*
 * Cuts toolbar strips into single images and registers them by command id, and maps standard
 * commands to themed icon names. Each table pairs an image's index in its strip with a command.
 */
#include "app/ToolbarStrips.h"

#include "platform/basekit/CLogger.h"
#include "platform/mfc/win/CommandImages.h"

#include <QIcon>
#include <QPixmap>

#include <array>
#include <utility>

void RegisterStripCommandImages(const CString& folder, const CString& versionName)
{
    // An index may serve several commands: image 4 goes to both 30217 and 31255.
    static constexpr std::array<std::pair<int, UINT>, 13> kCommon{{
        {0, 30238}, {1, 30237}, {2, 32857}, {3, 30216}, {4, 30217}, {4, 31255}, {5, 1430},
        {6, 1431}, {7, 1432}, {8, 1433}, {9, 1434}, {10, 1435}, {11, 31254},
    }};
    static constexpr std::array<std::pair<int, UINT>, 3> kControls{{{0, 30003}, {1, 30004}, {2, 30005}}};
    // The table is a generic parameter because arrays of different length are different types. The
    // return inside leaves only this lambda, so a strip that fails to load does not stop the other
    // one.
    const auto take = [&folder](const char* name, const CString& version, const auto& table) {
        CString error;
        const QImage strip = LoadToolbarStrip(folder, name, error, version);
        if (strip.isNull()) {
            CLogger::Write("Symbolleiste", error);
            return;
        }
        for (const auto& [index, id] : table) {
            const QImage image = ToolbarStripImage(strip, index);
            if (!image.isNull()) AfxSetCommandImage(id, QIcon(QPixmap::fromImage(image)));
        }
    };
    take("CommonUserToolbarImages.bmp", CString(), kCommon);
    take("BaseControlImages.bmp", versionName, kControls);
}

QString ThemedIconName(UINT commandId)
{
    static constexpr std::array<std::pair<UINT, const char*>, 14> kNames{{
        {57600, "document-new"}, {57601, "document-open"}, {57603, "document-save"},
        {57609, "document-print-preview"}, {57643, "edit-undo"}, {57644, "edit-redo"}, {57635, "edit-cut"},
        {57634, "edit-copy"}, {57637, "edit-paste"}, {12322, "edit-find-replace"}, {12147, "go-previous"},
        {12148, "go-next"}, {12137, "preferences-system"}, {57664, "help-about"},
    }};
    // An empty name is the answer for an id outside the table, so callers must be ready for a
    // command without a themed icon.
    for (const auto& [id, name] : kNames)
        if (id == commandId) return QString::fromLatin1(name);
    return QString();
}
