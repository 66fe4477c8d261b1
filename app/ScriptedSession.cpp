#include "app/ScriptedSession.h"

#include "platform/basekit/CRegUtil.h"

#include "platform/mfc/win/CWnd.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/mfc/win/WinMessages.h"

#include <QFile>
#include <QStringList>

namespace {

bool parseAnswer(const QString& word, int& answer)
{
    static const struct {
        const char* word;
        int answer;
    } answers[] = {{"yes", IDYES}, {"no", IDNO}, {"cancel", IDCANCEL}, {"ok", IDOK}};
    for (const auto& a : answers)
        if (word == QLatin1String(a.word)) {
            answer = a.answer;
            return true;
        }
    return false;
}

} // namespace

bool ScriptedSession::FromEnvironment(std::unique_ptr<ScriptedSession>& session, CString& error)
{
    session.reset();
    const QString path = qEnvironmentVariable(EnvironmentVariable);
    if (path.isEmpty()) return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxScriptBytes) {
        error = CString::Formatted("Der Testablauf %s kann nicht gelesen werden.", CString(path));
        return false;
    }
    return FromText(CString(QString::fromUtf8(file.read(MaxScriptBytes))), session, error);
}

bool ScriptedSession::FromText(const CString& text, std::unique_ptr<ScriptedSession>& session, CString& error)
{
    session.reset();
    std::unique_ptr<ScriptedSession> result(new ScriptedSession);
    CUiScript& script = CUiScript::Instance();
    const QStringList lines = text.ToQString().split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype blank = line.indexOf(u' ');
        const QString word = blank < 0 ? line : line.left(blank);
        const QString rest = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
        bool understood = false;
        if (word == u"command") {
            const unsigned id = rest.toUInt(&understood);
            understood = understood && id > 0 && id <= 0xFFFF;
            if (understood) result->m_steps.push_back({Step::Kind::Command, id});
        } else if (word == u"close" && rest.isEmpty()) {
            result->m_steps.push_back({Step::Kind::Close, 0});
            understood = true;
        } else if (word == u"file") {
            script.ChooseFile(CString(rest));
            understood = true;
        } else if (word == u"answer") {
            int answer = 0;
            understood = parseAnswer(rest, answer);
            if (understood) script.AnswerMessageBox(answer);
        }
        if (!understood) {
            error = CString::Formatted("Zeile %d des Testablaufs ist nicht verständlich: %s", static_cast<int>(n + 1),
                                       CString(line));
            return false; // the script ends with `result`; nothing is run
        }
    }
    session = std::move(result);
    return true;
}

void ScriptedSession::Start(CWnd* mainWindow)
{
    m_registryReplacementsAtStart = CRegUtil::getFileReplacements();
    if (!mainWindow || !mainWindow->m_hWnd) return;
    for (const Step& step : m_steps) {
        if (step.kind == Step::Kind::Close) mainWindow->PostMessage(WM_CLOSE);
        else mainWindow->PostMessage(WM_COMMAND, step.id, 0);
    }
}

bool ScriptedSession::Finish(std::FILE* out) const
{
    const CUiScript& script = CUiScript::Instance();
    for (const CUiScript::ShownBox& box : script.Boxes())
        std::fprintf(out, "Meldung%s: %s\n", box.scripted ? "" : " (ohne Antwort)", box.text.ToUtf8().c_str());
    for (const CUiScript::ShownFileDialog& dialog : script.FileDialogs())
        std::fprintf(out, "Dateiauswahl%s: %s\n", dialog.scripted ? "" : " (ohne Antwort)",
                     dialog.answer.ToUtf8().c_str());
    std::fprintf(out, "Registrierungsdatei ersetzt: beim Start %d, insgesamt %d\n", m_registryReplacementsAtStart,
                 CRegUtil::getFileReplacements());
    return script.UnscriptedCount() == 0;
}
