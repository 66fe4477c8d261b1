/*
 * Stores switched-off message ids as one registry string joined by semicolons. Every query reads
 * and splits that string again, so nothing is cached between calls.
 */
#include "platform/projectcore/CHinweisMsg.h"

#include "platform/basekit/CRegUtil.h"

#include <QStringList>

namespace {
const char* const kValue = "Abgeschaltet";

QStringList checkedIds()
{
    // Empty parts are skipped, so an empty value yields an empty list and HasChecked answers
    // false.
    return CRegUtil::getString(CHinweisMsg::KeyPath(), kValue).ToQString().split(u';', Qt::SkipEmptyParts);
}
} // namespace

CString CHinweisMsg::KeyPath() { return CRegUtil::getAppRegPath() + "\\Settings\\Warnings"; }

bool CHinweisMsg::IsChecked(const CString& id) { return checkedIds().contains(id.ToQString()); }

void CHinweisMsg::SetChecked(const CString& id)
{
    QStringList ids = checkedIds();
    // The list's separator cannot be part of an id.
    QString clean = id.ToQString();
    clean.remove(u';');
    // An id that is empty or already listed causes no write, which keeps the list free of
    // duplicates.
    if (clean.isEmpty() || ids.contains(clean)) return;
    ids.append(clean);
    CRegUtil::writeString(KeyPath(), kValue, CString(ids.join(u';')));
}

bool CHinweisMsg::HasChecked() { return !checkedIds().isEmpty(); }

void CHinweisMsg::ResetChecked()
{
    if (HasChecked()) CRegUtil::deleteValue(KeyPath(), kValue);
}
