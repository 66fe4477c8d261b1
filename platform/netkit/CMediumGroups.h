#pragma once
// The registry of medium groups: for each kind of network (heating, drinking
// water, ...) its key, display name, trade code and attributes, each
// attribute with an abbreviation, a display name and the medium line codes
// it covers. The CAD-side adapter registers the groups of the nets it binds;
// the scheme module asks which group and trade a medium belongs to. One
// registry per process; groups keep their registration order. Keys,
// abbreviations and codes are compared exactly.

#include "platform/mfc/CString.h"
#include "platform/mfc/CStringArray.h"

#include <vector>

class CMediumGroups {
public:
    static CMediumGroups& GetInstance();

    // 1 for the first group, in registration order, that matches every part
    // given (a non-empty `key`: the group's key; `attribute`: an attribute of
    // that abbreviation; `code`: a line code of any of its attributes); its
    // key is written into `key`. 0 otherwise, `key` unchanged.
    int FindGroup(CString& key, const CString& attribute, const CString& code) const;

    // Adds a group; a key that is registered already keeps its group.
    void AddGroup(const CString& key, const CString& displayName, const CString& trade);
    // Adds an attribute to a registered group; `lineCodes` is split at ';'
    // with empty items dropped. Nothing happens for an unknown group or an
    // abbreviation the group has already.
    void AddAttribute(const CString& groupKey, const CString& abbreviation, const CString& displayName,
                      const CString& lineCodes);
    void RemoveGroup(const CString& key);

    // The line codes of the group's attribute of that abbreviation; failing
    // that, a line code of the group equal to `attribute` alone. 1 when found,
    // else 0 with `codes` empty.
    int GetMediums(const CString& groupKey, const CString& attribute, CStringArray& codes) const;
    // 1 and the group's trade code; 0 and an empty text for an unknown group.
    int GetTrade(const CString& groupKey, CString& trade) const;

private:
    struct Attribute {
        CString abbreviation;
        CString displayName;
        std::vector<CString> codes;
    };
    struct Group {
        CString key;
        CString displayName;
        CString trade;
        std::vector<Attribute> attributes;
        bool hasAttribute(const CString& abbreviation) const;
        bool hasCode(const CString& code) const;
    };

    Group* find(const CString& key);
    const Group* find(const CString& key) const;

    std::vector<Group> m_groups;
};
