/*
 * Keeps log lines in arrival order together with hashed counts of their texts and row totals for
 * each kind. Adding checks the hashes first, then appends the line and updates both tallies;
 * dropping a line undoes this. Starting a new check empties the hashes but leaves the lines, which
 * carry the number of the check they came from. Row totals therefore cover every held line, the
 * hashes just those of the current check.
 */
#include "workbench/CheckLogLines.h"

namespace {
void decrement(QHash<QString, int>& keys, const QString& key)
{
    auto it = keys.find(key);
    if (it == keys.end()) return;
    if (--it.value() <= 0) keys.erase(it);
}
} // namespace

int CheckLogLines::RowsOf(const CString& text)
{
    return 1 + static_cast<int>(text.ToQString().count(u'\n'));
}

QString CheckLogLines::entryKey(const CAusgabePageHelper& line)
{
    // The separator keeps pin 1 with text "2x" apart from pin 12 with text "x".
    return QString::number(line.m_nPin) + u'\x1f' + line.m_strText.ToQString();
}

void CheckLogLines::append(std::unique_ptr<CAusgabePageHelper> line)
{
    line->m_nRowCount = RowsOf(line->m_strText);
    m_texts[line->m_strText.ToQString()] += 1;
    m_entries[entryKey(*line)] += 1;
    m_rows[static_cast<size_t>(slot(line->m_nKind))] += line->m_nRowCount;
    m_lines.push_back({std::move(line), m_check});
}

void CheckLogLines::forget(const Held& held)
{
    m_rows[static_cast<size_t>(slot(held.line->m_nKind))] -= held.line->m_nRowCount;
    // A line of an earlier check is no longer in the hashes; decrementing would remove the entry
    // of a newer line with the same text.
    if (held.check != m_check) return;
    decrement(m_texts, held.line->m_strText.ToQString());
    decrement(m_entries, entryKey(*held.line));
}

void CheckLogLines::dropOldest()
{
    forget(m_lines.front());
    m_lines.pop_front();
}

CAusgabePageHelper* CheckLogLines::AddText(const CString& text)
{
    if (m_texts.contains(text.ToQString())) return nullptr;
    // With 513 lines held, one goes before one comes, so text lines alone level off at 513.
    // AddEntry drops none. A pointer handed out earlier dies with its line.
    if (Count() > MaxLinesBeforeAdd) dropOldest();
    auto line = std::make_unique<CAusgabePageHelper>();
    line->m_strText = text;
    line->m_nKind = CAusgabePageHelper::KIND_HINT;
    CAusgabePageHelper* added = line.get();
    append(std::move(line));
    return added;
}

CAusgabePageHelper* CheckLogLines::AddKindText(const CString& text, WPARAM kind)
{
    CAusgabePageHelper* line = AddText(text);
    if (!line) return nullptr;
    if (kind == 0) {
        ++m_nErrors;
        // The line was appended as a hint, so its kind must change through SetKind, which moves
        // its rows to the other total. Writing m_nKind directly would leave ShownRows wrong.
        SetKind(*line, CAusgabePageHelper::KIND_ERROR);
    } else if (kind == 1) {
        ++m_nWarnings;
        SetKind(*line, CAusgabePageHelper::KIND_WARNING);
    }
    return line;
}

bool CheckLogLines::AddEntry(std::unique_ptr<CAusgabePageHelper> entry)
{
    if (!entry || m_entries.contains(entryKey(*entry))) return false;
    if (entry->m_nKind == CAusgabePageHelper::KIND_ERROR) ++m_nErrors;
    else if (entry->m_nKind == CAusgabePageHelper::KIND_WARNING) ++m_nWarnings;
    append(std::move(entry));
    return true;
}

void CheckLogLines::StartCheck()
{
    ++m_check;
    m_texts.clear();
    m_entries.clear();
}

void CheckLogLines::Clear()
{
    m_lines.clear();
    m_rows = {0, 0, 0, 0};
    StartCheck();
}

void CheckLogLines::SetKind(CAusgabePageHelper& line, int kind)
{
    m_rows[static_cast<size_t>(slot(line.m_nKind))] -= line.m_nRowCount;
    line.m_nKind = kind;
    m_rows[static_cast<size_t>(slot(kind))] += line.m_nRowCount;
}

void CheckLogLines::SetShown(int kind, bool shown)
{
    if (kind >= 0 && kind <= 2) m_shown[static_cast<size_t>(kind)] = shown;
}

bool CheckLogLines::IsShownKind(int kind) const
{
    return kind < 0 || kind > 2 || m_shown[static_cast<size_t>(kind)];
}

int CheckLogLines::ShownRows() const
{
    // Slot 3 gathers the kinds outside 0 to 2, which no filter hides.
    int rows = m_rows[3];
    for (int k = 0; k < 3; ++k)
        if (m_shown[static_cast<size_t>(k)]) rows += m_rows[static_cast<size_t>(k)];
    return rows;
}
