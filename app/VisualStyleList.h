#pragma once
// The visual styles the program offers: every "*Style.xml" file of the
// support folder's "Styles" subfolder whose "DESCRIPTION" tag holds a "NAME"
// tag. Style files are tag documents: "<TAG>content</TAG>", tags nested.
// Files are read with a size bound; one that is too large or has no name is
// left out.

#include "platform/mfc/CString.h"

#include <QtGlobal>

#include <vector>

class VisualStyleList {
public:
    static constexpr qint64 MaxStyleFileSize = 1024 * 1024;

    // Fills the lists from `stylesFolder`, by file name in alphabetical order.
    void LoadVisualStyles(const CString& stylesFolder);

    const std::vector<CString>& Files() const { return m_files; }
    const std::vector<CString>& Names() const { return m_names; }
    bool Contains(const CString& fileName) const;

    // The style file to use, first match in the list: the edition's own
    // ("<edition>_Style.xml"), the version line's ("<version>_Style.xml"),
    // the stored choice, "Torvek_Blue_Style.xml", the first file. With an
    // empty list: the stored choice, or the version line's file when none
    // is stored.
    CString ChooseStyle(const CString& editionName, const CString& versionName, const CString* storedChoice) const;

    // The content of the first <tag> ... </tag> of `document`; false when
    // there is none.
    static bool FindTag(const CString& document, const CString& tag, CString& content);

    void Add(const CString& fileName, const CString& name);

private:
    std::vector<CString> m_files;
    std::vector<CString> m_names;
};
