#pragma once
// The choice of a template for a new project: the project files of the
// templates folder with their list texts, and whether the chooser must ask
// the user at all. The dialog (CVorlagenDlg) shows what this decides.

#include "platform/mfc/CString.h"

#include <QByteArray>

#include <vector>

namespace TemplateChooser {

struct Item {
    CString text; // what the list shows
    CString path;
};

// Templates larger than this are left out (so are unreadable ones and files
// that are not projects of ours).
constexpr qint64 MaxTemplateSize = 32 * 1024 * 1024;

// The list text of a template file: the project's name, unless that is
// empty, "Standard" or "Unbenannt" (any case), then the file's title. False
// when the file is not a readable project of ours within the bound.
bool ReadListText(const CString& path, CString& text);
// The same for a file's content, `fileTitle` its name without the extension.
bool ListTextOf(const QByteArray& data, const CString& fileTitle, CString& text);

// Every "*<extension>" file of the folder that ReadListText takes, by file
// name; `extension` with its dot (".pro").
std::vector<Item> Scan(const CString& folder, const CString& extension);

// The default template's item, by path (case-insensitive): -1 when missing.
int FindByPath(const std::vector<Item>& items, const CString& path);

struct Decision {
    bool ask = false;       // show the dialog; otherwise it ends at once with OK
    int selected = -1;      // item selected (-1 none)
};
// `firstUse` is the program run's flag; it is cleared whenever there is more
// than one template.
Decision Decide(const std::vector<Item>& items, int defaultItem, bool& firstUse);

} // namespace TemplateChooser
