#include "scheme/drawing/FrameworkLayerCache.h"

#include "platform/arx/AcDbBlockTableRecord.h"
#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbHostApplicationServices.h"

namespace {

// Past that many writes since the last look-up the log is not read: the
// layers are looked up anew, which costs less than reading it.
constexpr std::size_t kLogLimit = 256;

// An entity or a block definition: what a drawing run writes all the time
// and what the layer framework does not consist of.
bool IsDrawingContent(const AcDbObjectId& id)
{
    const AcRxClass* kind = id.objectClass();
    return kind && (kind->isDerivedFrom(AcDbEntity::desc()) || kind->isDerivedFrom(AcDbBlockTableRecord::desc()));
}

} // namespace

void FrameworkLayerCache::Start()
{
    m_layers.clear();
    m_log.reset();
    m_on = true;
}

void FrameworkLayerCache::Stop()
{
    m_on = false;
    m_layers.clear();
    m_log.reset();
}

void FrameworkLayerCache::Check(AcDbDatabase* db)
{
    if (!m_log || m_log->database() != db || !m_log->complete()) {
        m_layers.clear();
        m_log = std::make_unique<ArxWriteLog>(db);
    } else {
        // Model space is written with every entity appended to it, so half
        // the log is its id: compared first, without asking for its class.
        const AcDbObjectId modelSpace = db->modelSpaceId();
        for (const AcDbObjectId& id : m_log->written())
            if (id != modelSpace && !IsDrawingContent(id)) {
                m_layers.clear();
                break;
            }
    }
    m_log->clear();
    m_log->setLimit(kLogLimit);
}

const AcDbObjectId* FrameworkLayerCache::Kept(const CString& trade, const CString& component, const CString& medium,
                                              int colourFlag, int colour, AcDbDatabase*& db)
{
    db = m_on ? acdbHostApplicationServices()->workingDatabase() : nullptr;
    if (!db) return nullptr;
    Check(db);
    const auto kept = m_layers.find(std::forward_as_tuple(trade, component, medium, colourFlag, colour));
    return kept != m_layers.end() ? &kept->second : nullptr;
}

void FrameworkLayerCache::Keep(AcDbDatabase* db, Key key, AcDbObjectId id)
{
    // A layer made by the look-up changes what others kept found (one
    // that was missing): they are forgotten, this one is kept.
    Check(db);
    m_layers.emplace(std::move(key), id);
}
