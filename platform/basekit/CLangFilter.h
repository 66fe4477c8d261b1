#pragma once
// CLangFilter: the regions and languages an edition may run in, from the
// support folder's filter file. The file is INI text, one section per
// edition name, each with comma lists of three-letter tokens:
//
//   [HVAC Desk]
//   Regions=DEU,AUT
//   Languages=DEU,ENG
//   PrintLanguages=DEU,ENG,FRA
//
// Without a file, a section for the edition or a list, nothing is filtered.
// The file is outside input: at most MaxFileSize bytes are read, and a token
// that is not three letters A-Z is passed over.

#include "platform/mfc/CString.h"
#include "platform/mfc/CStringArray.h"

class CLangFilter {
public:
    static constexpr qint64 MaxFileSize = 64 * 1024;

    // Reads the edition's lists; a file that is missing or too large filters nothing.
    static void Init(const CString& filterFile, const CString& editionName);
    static const CStringArray& GetRegionAbbrList();
    // Corrects `language` to one the filter allows for the interface (kind
    // 0) or for printing (kind 1): the first allowed one. 1 when it was
    // allowed as it was (or nothing is filtered), 0 when it was corrected.
    static int CheckLanguage(CString& language, int kind);
    // Back to filtering nothing (for tests).
    static void Reset();
};
