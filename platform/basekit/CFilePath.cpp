/*
 * Takes paths apart and rebuilds them as text, without looking at the disk. Normalized separates
 * the root, resolves the segments on a stack and joins them again. The name functions work from
 * two positions, the start of the file name and the dot of the extension, found anew from m_path
 * on each call. The setters therefore read the parts they keep before they overwrite m_path.
 */
#include "platform/basekit/CFilePath.h"

#include <QStringList>

namespace {

bool isDriveLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isSep(QChar c) { return c == u'/' || c == u'\\'; }

// Length of the root at the start of `s` (0 for a relative path). A drive
// without separator ("C:x", relative to the drive's current folder) counts
// as a root of two characters that does not stop "..".
qsizetype rootLength(const QString& s)
{
    // Answers false past the end, so short paths such as "/" or "C:" need no length checks of
    // their own.
    auto sep = [&](qsizetype i) { return i < s.size() && isSep(s[i]); };
    if (sep(0)) return sep(1) ? 2 : 1;
    if (s.size() >= 2 && isDriveLetter(s[0]) && s[1] == u':') return sep(2) ? 3 : 2;
    return 0;
}

} // namespace

char16_t CFilePath::SeparatorOf(const CString& path)
{
    const QString& s = path.ToQString();
    if (s.startsWith(u'/')) return u'/';
    return s.contains(u'\\') ? u'\\' : u'/';
}

BOOL CFilePath::IsAbsolute(const CString& path)
{
    const QString& s = path.ToQString();
    if (s.isEmpty()) return FALSE;
    if (isSep(s[0])) return TRUE;
    return s.size() >= 3 && isDriveLetter(s[0]) && s[1] == u':' && isSep(s[2]);
}

CString CFilePath::Normalized(const CString& path)
{
    const QString& s = path.ToQString();
    if (s.isEmpty()) return path;
    const QChar sep(SeparatorOf(path));

    const qsizetype rootLen = rootLength(s);
    QString root = s.left(rootLen);
    for (QChar& c : root)
        if (isSep(c)) c = sep;
    // False for a bare drive: "C:..\x" keeps its "..", while "C:\..\x" becomes "C:\x".
    const bool rooted = !root.isEmpty() && root.endsWith(sep);

    QStringList segments;
    qsizetype start = rootLen;
    // Runs one step past the last character, so that a final segment without a separator behind it
    // is taken too.
    for (qsizetype i = rootLen; i <= s.size(); ++i) {
        if (i < s.size() && !isSep(s[i])) continue;
        const QString segment = s.mid(start, i - start);
        start = i + 1;
        if (segment.isEmpty() || segment == u".") continue;
        if (segment == u"..") {
            // A kept ".." must not be cancelled by the next one: "../../a" stays as it is, and
            // "a/../../b" becomes "../b".
            if (!segments.isEmpty() && segments.last() != u"..")
                segments.removeLast();
            else if (!rooted)
                segments.append(segment);
            continue;
        }
        segments.append(segment);
    }

    QString result = root + segments.join(sep);
    // Only when segments are left. Otherwise "/" would get a second separator, and "a/../" would
    // turn from the current folder into the root "/".
    if (!segments.isEmpty() && isSep(s.back())) result += sep;
    return CString(result);
}

CFilePath& CFilePath::Normalize()
{
    m_path = Normalized(m_path);
    return *this;
}

CString CFilePath::Normalized() const
{
    return Normalized(m_path);
}

int CFilePath::fileNameStart() const
{
    const QString& s = m_path.ToQString();
    for (qsizetype i = s.size(); i > 0; --i)
        if (isSep(s[i - 1])) return static_cast<int>(i);
    // "C:name" has its name after the drive.
    if (s.size() >= 2 && isDriveLetter(s[0]) && s[1] == u':') return 2;
    return 0;
}

int CFilePath::extensionDot() const
{
    const int nameStart = fileNameStart();
    const int dot = static_cast<int>(m_path.ToQString().lastIndexOf(u'.'));
    // A dot before the name belongs to a folder ("a.b/c": dot 1, name start 4), and a dot at the
    // name start is that of ".profile". With no dot at all lastIndexOf gives -1, which fails the
    // test as well.
    return dot > nameStart ? dot : -1;
}

CString CFilePath::GetDirPath() const
{
    return m_path.Left(fileNameStart());
}

CString CFilePath::GetFileName() const
{
    return m_path.Mid(fileNameStart());
}

CString CFilePath::GetShortFileName() const
{
    const int start = fileNameStart();
    const int dot = extensionDot();
    return dot < 0 ? m_path.Mid(start) : m_path.Mid(start, dot - start);
}

CString CFilePath::GetFileExt() const
{
    const int dot = extensionDot();
    return dot < 0 ? CString() : m_path.Mid(dot + 1);
}

BOOL CFilePath::IsFileExt(const CString& ext) const
{
    CString wanted = ext;
    if (wanted.GetLength() > 0 && wanted[0] == u'.') wanted = wanted.Mid(1);
    // An empty `ext` or a lone "." matches nothing, not even a file without extension.
    if (wanted.IsEmpty()) return FALSE;
    return GetFileExt().CompareNoCase(wanted) == 0;
}

void CFilePath::SetDirPath(const CString& dir)
{
    const CString name = GetFileName();
    if (dir.IsEmpty() || IsSeparator(dir[dir.GetLength() - 1]))
        m_path = dir + name;
    else
        m_path = dir + SeparatorOf(dir) + name;
}

void CFilePath::SetShortFileName(const CString& shortName)
{
    const CString ext = GetFileExt();
    m_path = GetDirPath() + shortName;
    if (!ext.IsEmpty()) m_path += CString(".") + ext;
}
