/*
 * Stores and reads calculation reports as xrecords in one named dictionary of a drawing.
 * getInstance finds or makes that dictionary and returns a heap object that holds just its id and
 * the write permission, so no database object stays open between calls; the operations open and
 * close what they need themselves. add and decode are the two ends of the record format: a group
 * code changed in one has to change in the other. The entry numbers carry the order in which
 * reports were added.
 */
#include "platform/model3d/TvkReportDict.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbDictionary.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbXrecord.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/TorvekVarRecord.h"

#include <algorithm>
#include <memory>

namespace {

CString stored(const CString& text) { return "|" + escapeVarText(text) + "|"; }

bool decode(const AcDbXrecord* record, TvkReportDict::Report& r)
{
    // A code the record lacks leaves its member at the default, and unknown codes are skipped. The
    // 330 items are appended in record order, so the ids come back in the order add wrote them.
    for (const AcDbValueItem& item : record->items()) {
        switch (item.code) {
        case 300: r.title = unescapeVarText(CString(item.text)); break;
        case 301: r.first = unescapeVarText(CString(item.text)); break;
        case 302: r.second = unescapeVarText(CString(item.text)); break;
        case 90: r.type = static_cast<int>(item.integer); break;
        case 91: r.group = static_cast<int>(item.integer); break;
        case 10: r.position.set(item.real[0], item.real[1], item.real[2]); break;
        case 330: r.ids.append(item.id); break;
        default: break;
        }
    }
    return true;
}

// Entries "R<n>" by number, so that reports keep the order they came in.
int numberOf(const char16_t* name)
{
    // "R12" gives 12. "X12" gives -1 for its first letter, and "R" gives -1 because the empty rest
    // is no number.
    const CString n(name);
    bool ok = false;
    const int v = n.Mid(1).ToQString().toInt(&ok);
    return n.Left(1) == "R" && ok ? v : -1;
}

} // namespace

TvkReportDict* TvkReportDict::getInstance(AcDbDatabase* pDb, bool forWrite)
{
    AcDbDatabase* db = pDb ? pDb : acdbHostApplicationServices()->workingDatabase();
    if (!db) return nullptr;
    AcDbDictionary* nod = nullptr;
    if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbObjectId id;
    const bool found = nod->getAt(u"TVK_REPORTS", id) == Acad::eOk;
    nod->close();
    if (found) return new TvkReportDict(id, forWrite);
    // The search above opens for read, so the named object dictionary is opened for write just
    // when an entry has to be added.
    if (!forWrite || db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk) return nullptr;
    auto* dict = new AcDbDictionary;
    // setAt hands the new dictionary to the database. Until it succeeds this function owns the
    // object and must delete it; afterwards the object may only be closed.
    if (nod->setAt(u"TVK_REPORTS", dict, id) != Acad::eOk) {
        delete dict;
        nod->close();
        return nullptr;
    }
    dict->close();
    nod->close();
    return new TvkReportDict(id, true);
}

void TvkReportDict::close() { delete this; }

std::vector<TvkReportDict::Report> TvkReportDict::getReports() const
{
    std::vector<std::pair<int, Report>> found;
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, m_dict, AcDb::kForRead) != Acad::eOk) return {};
    std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
    for (; it && !it->done(); it->next()) {
        AcDbXrecord* record = nullptr;
        if (acdbOpenObject(record, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        Report r;
        decode(record, r);
        record->close();
        found.emplace_back(numberOf(it->name()), r);
    }
    dict->close();
    // Sorting by number puts "R10" after "R2", which text order would reverse. Entries without a
    // number carry -1, come first and keep the iterator's order.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Report> out;
    for (auto& [n, r] : found) {
        (void)n;
        out.push_back(r);
    }
    return out;
}

int TvkReportDict::eraseReports(const CString& title, int mode, int group)
{
    if (!m_forWrite) return 0;
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, m_dict, AcDb::kForWrite) != Acad::eOk) return 0;
    std::vector<AcDbObjectId> gone;
    std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
    for (; it && !it->done(); it->next()) {
        AcDbXrecord* record = nullptr;
        if (acdbOpenObject(record, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        Report r;
        decode(record, r);
        record->close();
        if (r.title == title && (mode != 1 || r.group == group)) gone.push_back(it->objectId());
    }
    it.reset();
    // Matches are removed after the walk, because taking entries out under a live iterator would
    // disturb it. remove drops the entry, erase then erases the record itself.
    for (AcDbObjectId id : gone) {
        dict->remove(id);
        AcDbObject* record = nullptr;
        if (acdbOpenObject(record, id, AcDb::kForWrite) == Acad::eOk) {
            record->erase();
            record->close();
        }
    }
    dict->close();
    return static_cast<int>(gone.size());
}

bool TvkReportDict::add(const Report& report)
{
    if (!m_forWrite) return false;
    RESBUFCLASS chain;
    chain.Add(300, stored(report.title));
    chain.Add(301, stored(report.first));
    chain.Add(302, stored(report.second));
    chain.Add(90, report.type);
    chain.Add(91, report.group);
    chain.Add(10, report.position);
    for (int i = 0; i < report.ids.length(); ++i) chain.Add(330, report.ids[i]);
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, m_dict, AcDb::kForWrite) != Acad::eOk) return false;
    int next = 1;
    std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
    // One above the highest number: R1 and R3 give R4, so a gap is not filled and the new report
    // sorts last. An entry without a number adds up to 0 and leaves the start value 1.
    for (; it && !it->done(); it->next()) next = std::max(next, numberOf(it->name()) + 1);
    it.reset();
    auto* record = new AcDbXrecord;
    AcDbObjectId id;
    // The && keeps setAt from running when the chain was refused. After either failure the
    // database does not own the record, so it is deleted, not closed.
    const bool ok = record->setFromRbChain(*chain.GetChain()) == Acad::eOk &&
                    dict->setAt(CString::Formatted("R%i", next).GetString(), record, id) == Acad::eOk;
    if (ok)
        record->close();
    else
        delete record;
    dict->close();
    return ok;
}

bool TvkReportDict::addReport(const CString& title, const CString& first, const CString& second, int type,
                              const AcDbObjectIdArray& ids, const AcGePoint3d& point, int group)
{
    return add({title, first, second, type, group, point, ids});
}

bool TvkReportDict::addReport(const CString& title, const CString& first, const CString& second, int type,
                              const AcGePoint3d& position, AcDbObjectId id, int group)
{
    AcDbObjectIdArray ids;
    // A null id is left out, so the record has no 330 item and ids reads back empty.
    if (!id.isNull()) ids.append(id);
    return add({title, first, second, type, group, position, ids});
}
