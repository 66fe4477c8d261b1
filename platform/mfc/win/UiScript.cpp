/*
 * Holds the queued answers and the records of what was asked, in one object for the whole process.
 * A Take call removes the oldest answer of its kind, or returns false and leaves the outputs
 * untouched. It records nothing; the dialog does that through Record.
 */
#include "platform/mfc/win/UiScript.h"

CUiScript& CUiScript::Instance()
{
    static CUiScript script;
    return script;
}

void CUiScript::begin()
{
    // Only the outermost scope starts afresh; a nested one goes on with the queued answers and
    // records. Reporters stay, as they belong to living windows.
    if (m_depth++ > 0) return;
    m_boxAnswers.clear();
    m_menuAnswers.clear();
    m_fileAnswers.clear();
    m_checkAnswers.clear();
    m_printAnswers.clear();
    m_prints.clear();
    m_boxes.clear();
    m_menus.clear();
    m_files.clear();
}

void CUiScript::end()
{
    // Nothing is cleared here, so the records can still be read after the scope has ended.
    if (m_depth > 0) --m_depth;
}

int CUiScript::UnscriptedCount() const
{
    int n = 0;
    for (const auto& b : m_boxes) n += b.scripted ? 0 : 1;
    for (const auto& m : m_menus) n += m.scripted ? 0 : 1;
    for (const auto& f : m_files) n += f.scripted ? 0 : 1;
    for (const auto& p : m_prints) n += p.scripted ? 0 : 1;
    return n;
}

bool CUiScript::TakeBoxAnswer(int& answer)
{
    if (m_boxAnswers.empty()) return false;
    answer = m_boxAnswers.front();
    m_boxAnswers.pop_front();
    return true;
}

bool CUiScript::TakeMenuAnswer(const ShownMenu& menu, UINT& answer, bool& onText)
{
    if (m_menuAnswers.empty()) return false;
    const MenuAnswer taken = m_menuAnswers.front();
    m_menuAnswers.pop_front();
    answer = taken.id;
    onText = taken.onText;
    if (taken.byText) {
        // Id 0 is skipped, so separators and submenus cannot be chosen, and the first matching
        // text wins. Without a match the answer stays 0, yet the scripted choice is used up and
        // the call returns true.
        answer = 0;
        for (size_t i = 0; i < menu.texts.size() && i < menu.ids.size(); ++i)
            if (menu.ids[i] != 0 && menu.texts[i] == taken.text) {
                answer = menu.ids[i];
                break;
            }
    }
    return true;
}

bool CUiScript::TakeFileAnswer(CString& answer)
{
    if (m_fileAnswers.empty()) return false;
    answer = m_fileAnswers.front();
    m_fileAnswers.pop_front();
    return true;
}

bool CUiScript::TakePrintAnswer(unsigned long& action, CString& pdfFile)
{
    if (m_printAnswers.empty()) return false;
    action = m_printAnswers.front().action;
    pdfFile = m_printAnswers.front().pdfFile;
    m_printAnswers.pop_front();
    return true;
}

bool CUiScript::TakeCheckAnswer(bool& ticked)
{
    if (m_checkAnswers.empty()) return false;
    ticked = m_checkAnswers.front();
    m_checkAnswers.pop_front();
    return true;
}

int CUiScript::AddReporter(Reporter reporter)
{
    // Ids only rise, so the map's key order is the order in which reporters were added.
    const int id = m_nextReporter++;
    m_reporters.emplace(id, std::move(reporter));
    return id;
}

void CUiScript::RemoveReporter(int id) { m_reporters.erase(id); }

std::vector<CString> CUiScript::CollectReports() const
{
    std::vector<CString> lines;
    for (const auto& [id, reporter] : m_reporters)
        if (reporter) reporter(lines);
    return lines;
}
