#pragma once
// The lines of the check log, without a window: the list (oldest first,
// owned), the duplicate rule, the 512-line bound of text lines, the counts
// and the kind filter. A duplicate is looked for only among the lines of the
// current check (since the last BeginCheck, or since Clear when none began),
// so a repeated check reports its lines again. The look-up is hashed: adding
// never compares against every line.

#include "platform/projectcore/CAusgabePageHelper.h"

#include <QHash>
#include <QString>

#include <array>
#include <deque>
#include <memory>

class CheckLogLines {
public:
    // More text lines than this push the oldest line out.
    static constexpr int MaxLinesBeforeAdd = 512;

    CheckLogLines() = default;
    CheckLogLines(const CheckLogLines&) = delete;
    CheckLogLines& operator=(const CheckLogLines&) = delete;

    // A hint line of that text; null when the current check holds the text already.
    CAusgabePageHelper* AddText(const CString& text);
    // A text sent with a kind: 0 (error) and 1 (warning) are counted and
    // kept as that kind, every other kind stays a hint. Null for a duplicate.
    CAusgabePageHelper* AddKindText(const CString& text, WPARAM kind);
    // Takes the entry over; false (and the entry deleted) when the current
    // check holds one with the same text and element pin.
    bool AddEntry(std::unique_ptr<CAusgabePageHelper> entry);
    // The lines from here on form a new check.
    void StartCheck();
    // Deletes every line; the counts stay.
    void Clear();
    void SetKind(CAusgabePageHelper& line, int kind);

    // Kinds 0, 1, 2 are filtered; every other kind is always shown.
    void SetShown(int kind, bool shown);
    bool IsShownKind(int kind) const;
    bool IsShown(const CAusgabePageHelper& line) const { return IsShownKind(line.m_nKind); }
    // Rows of the shown lines, kept up to date as lines come and go.
    int ShownRows() const;

    int Count() const { return static_cast<int>(m_lines.size()); }
    CAusgabePageHelper& Line(int index) { return *m_lines[static_cast<size_t>(index)].line; }
    const CAusgabePageHelper& Line(int index) const { return *m_lines[static_cast<size_t>(index)].line; }

    UINT m_nErrors = 0;
    UINT m_nWarnings = 0;
    UINT m_nThird = 0;
    void ResetCounts() { m_nErrors = m_nWarnings = m_nThird = 0; }

    static int RowsOf(const CString& text);

private:
    struct Held {
        std::unique_ptr<CAusgabePageHelper> line;
        unsigned check = 0;
    };
    static int slot(int kind) { return kind >= 0 && kind <= 2 ? kind : 3; }
    static QString entryKey(const CAusgabePageHelper& line);
    void append(std::unique_ptr<CAusgabePageHelper> line);
    void dropOldest();
    void forget(const Held& held);

    std::deque<Held> m_lines;
    unsigned m_check = 1;
    // Texts and (pin, text) keys of the current check's lines, with their number.
    QHash<QString, int> m_texts;
    QHash<QString, int> m_entries;
    std::array<int, 4> m_rows{0, 0, 0, 0};
    std::array<bool, 3> m_shown{true, true, true};
};
