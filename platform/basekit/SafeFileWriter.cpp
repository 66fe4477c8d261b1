#include "platform/basekit/SafeFileWriter.h"

#include <QSaveFile>

#include <algorithm>

qint64 SafeFileWriter::WriteChunk(QIODevice& device, const char* data, qint64 size)
{
    return device.write(data, size);
}

bool SafeFileWriter::WriteFile(const CString& path, const QByteArray& content, CString& error)
{
    QSaveFile file(path.ToQString());
    if (!file.open(QIODevice::WriteOnly)) {
        error = CString::Formatted("Die Datei %s kann nicht geschrieben werden.\n%s", path, CString(file.errorString()));
        return false;
    }
    for (qsizetype done = 0; done < content.size();) {
        const qint64 n = std::min<qint64>(ChunkSize, content.size() - done);
        const qint64 written = WriteChunk(file, content.constData() + done, n);
        if (written <= 0) {
            const CString cause = file.error() != QFileDevice::NoError ? CString(file.errorString())
                                                                       : CString("Der Datenträger ist voll.");
            file.cancelWriting();
            error = CString::Formatted("Die Datei %s konnte nicht vollständig geschrieben werden.\n%s", path, cause);
            return false;
        }
        done += written;
    }
    if (!file.commit()) {
        error = CString::Formatted("Die Datei %s konnte nicht gespeichert werden.\n%s", path, CString(file.errorString()));
        return false;
    }
    return true;
}
