/*
 * Builds layer names from part codes, takes them apart again and finds the layers that fit a
 * pattern, all by the mask stored in the drawing. getLayerMask supplies that mask, and partCheck
 * lets it ask the registers whether a code exists. The getLayername forms turn record ids into
 * codes and end in composeLayername. The single instance holds no data; only the last parsed mask
 * is kept, once per thread.
 */
#include "platform/model3d/tvkFrameworkManager.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbLayerTable.h"
#include "platform/cadkit/TORVEKVARS.h"
#include "platform/cadkit/tvkLineTypeUtil.h"
#include "platform/model3d/FrameworkLayerLook.h"
#include "platform/model3d/LayerPartManagers.h"

#include <memory>

namespace {

// The result can still be null when no drawing is open, which getLayerMask and
// getAllMatchingLayers test for.
AcDbDatabase* drawing(AcDbDatabase* db) { return db ? db : acdbHostApplicationServices()->workingDatabase(); }

// The register that knows the codes of a part; null for parts without one.
const tvkBaseLayerPartManager* registerOf(int part)
{
    switch (part) {
    case LayerNameMask::kStorey: return tvkGeschossManager::instance();
    case LayerNameMask::kTrade: return tvkGewerkeManager::instance();
    case LayerNameMask::kComponent: return tvkKomponentenManager::instance();
    case LayerNameMask::kMedium: return tvkMedienManager::instance();
    default: return nullptr;
    }
}

// A null id gives an empty code, which leaves that part of the name empty or, in a pattern, open.
CString codeOf(const tvkBaseLayerPartManager* manager, AcDbObjectId id)
{
    return id.isNull() ? CString() : manager->getLayerkuerzel(id);
}

} // namespace

tvkFrameworkManager* tvkFrameworkManager::instance()
{
    static tvkFrameworkManager manager;
    return &manager;
}

// The name is handed on to tvkLineTypeUtil and not kept here. TRUE says only that it was not
// empty, not that the file exists.
BOOL tvkFrameworkManager::initialize(const CString& linetypeFile)
{
    if (linetypeFile.IsEmpty()) return FALSE;
    tvkLineTypeUtil::setStandardFile(linetypeFile);
    return TRUE;
}

// The default mask steps in when there is no drawing, when the variable is missing and when its
// text is empty. The mask is returned by value, so a caller's copy survives a later call that
// parses another one.
LayerNameMask tvkFrameworkManager::getLayerMask(AcDbDatabase* pDb) const
{
    TORVEKVARS store(drawing(pDb));
    CString mask;
    if (!drawing(pDb) || !store.get("MODB_LAYERMASKE", mask, kVarSaveDrawing) || mask.IsEmpty())
        mask = LayerNameMask::DefaultMask();
    // Every layer name of a drawing is made through the mask, which seldom
    // changes: the last one read is kept parsed.
    thread_local CString lastText;
    thread_local LayerNameMask lastMask;
    // The text is compared, not the drawing: two drawings with the same mask share one parse,
    // while switching between different masks parses again at each switch. Being per thread, the
    // pair needs no lock.
    if (lastText != mask) {
        lastMask = LayerNameMask(mask);
        lastText = mask;
    }
    return lastMask;
}

// An unknown letter gives 0, the same answer as a part without any length in the mask;
// isKeyInLayerMask relies on this.
int tvkFrameworkManager::getMaxKeyLength(char16_t partLetter, AcDbDatabase* pDb) const
{
    const int part = LayerNameMask::PartOfLetter(partLetter);
    return part < 0 ? 0 : getLayerMask(pDb).maxKeyLength(part);
}

BOOL tvkFrameworkManager::isKeyInLayerMask(const CString& partLetter, AcDbDatabase* pDb) const
{
    return partLetter.GetLength() == 1 && getMaxKeyLength(partLetter[0], pDb) > 0 ? TRUE : FALSE;
}

// Answers two questions. With an empty code it tells whether the part has a register at all; with
// a code it tells whether that code is acceptable. A component code no record knows is refused,
// while any section code passes, because sections have no register. The returned function holds
// the bare database pointer, so it must not outlive the drawing.
LayerNameMask::PartCheck tvkFrameworkManager::partCheck(AcDbDatabase* db) const
{
    return [db](int part, const CString& code) {
        const tvkBaseLayerPartManager* manager = registerOf(part);
        if (code.IsEmpty()) return manager != nullptr;
        return !manager || !manager->getAtLayerkuerzel(code, db).isNull();
    };
}

CString tvkFrameworkManager::composeLayername(const CString& storey, const CString& section, const CString& trade,
                                             const CString& plant, const CString& component, const CString& medium,
                                             bool asPattern, AcDbDatabase* pDb) const
{
    // The order in the braces is the index order of Parts, from storey at 0 to medium at 5; the
    // text form of deComposeLayername reads them back by the same numbers.
    return getLayerMask(pDb).compose({storey, section, trade, plant, component, medium}, asPattern);
}

BOOL tvkFrameworkManager::deComposeLayername(const CString& name, LayerNameMask::Parts& parts,
                                            AcDbDatabase* pDb) const
{
    // Resolved once, so that the mask and the registers belong to the same drawing.
    AcDbDatabase* db = drawing(pDb);
    return getLayerMask(db).decompose(name, parts, partCheck(db)) ? TRUE : FALSE;
}

BOOL tvkFrameworkManager::deComposeLayername(const CString& name, CString& storey, CString& section, CString& trade,
                                            CString& plant, CString& component, CString& medium,
                                            AcDbDatabase* pDb) const
{
    LayerNameMask::Parts parts;
    // The parts are copied out whether or not this succeeds, so the six texts are overwritten on
    // FALSE as well.
    const BOOL ok = deComposeLayername(name, parts, pDb);
    storey = parts[0];
    section = parts[1];
    trade = parts[2];
    plant = parts[3];
    component = parts[4];
    medium = parts[5];
    return ok;
}

CString tvkFrameworkManager::getLayername(AcDbObjectId storey, AcDbObjectId section, AcDbObjectId trade,
                                         AcDbObjectId plant, AcDbObjectId component, AcDbObjectId medium, bool,
                                         bool asPattern) const
{
    // The drawing is the one the records belong to.
    AcDbDatabase* db = nullptr;
    // The first id that is not null decides the drawing. With all ids null, db stays null and
    // composeLayername falls back to the working database for its mask.
    for (AcDbObjectId id : {storey, section, trade, plant, component, medium})
        if (!db && !id.isNull()) db = id.database();
    (void)section;
    (void)plant; // no register holds building sections or plants
    return composeLayername(codeOf(tvkGeschossManager::instance(), storey), CString(),
                            codeOf(tvkGewerkeManager::instance(), trade), CString(),
                            codeOf(tvkKomponentenManager::instance(), component),
                            codeOf(tvkMedienManager::instance(), medium), asPattern, db);
}

// Only a flag above 0 makes the layer: 1 names and creates it, while 0 and -1 just give the name.
CString tvkFrameworkManager::getLayername(AcDbObjectId storey, AcDbObjectId trade, AcDbObjectId component,
                                         AcDbObjectId medium, int colourFlag) const
{
    const CString name = getLayername(storey, AcDbObjectId::kNull, trade, AcDbObjectId::kNull, component, medium,
                                      colourFlag != 0, false);
    if (colourFlag > 0) {
        // The layer is made here with its medium's or component's look, so
        // that a caller's fallback colour only ever reaches a layer that the
        // records could not describe.
        AcDbDatabase* db = nullptr;
        for (AcDbObjectId id : {storey, trade, component, medium})
            if (!db && !id.isNull()) db = id.database();
        FrameworkLayerLook::Ensure(name, FrameworkLayerLook::OfRecords(component, medium), db);
    }
    return name;
}

// Appends to ids without clearing them, so the result counts this call's finds and can be smaller
// than the length of the array. An unreadable layer is passed over.
int tvkFrameworkManager::getAllMatchingLayers(const CString& pattern, AcDbObjectIdArray& ids,
                                             AcDbDatabase* pDb) const
{
    AcDbDatabase* db = drawing(pDb);
    AcDbLayerTable* table = nullptr;
    if (!db || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return 0;
    // Mask and check are fetched once, before the loop, instead of for each layer.
    const LayerNameMask mask = getLayerMask(db);
    const LayerNameMask::PartCheck check = partCheck(db);
    int found = 0;
    AcDbLayerTableIterator* raw = nullptr;
    table->newIterator(raw);
    // newIterator hands the iterator over to the caller; the unique_ptr deletes it.
    std::unique_ptr<AcDbLayerTableIterator> it(raw);
    for (; !it->done(); it->step()) {
        AcDbLayerTableRecord* layer = nullptr;
        if (it->getRecord(layer, AcDb::kForRead) != Acad::eOk) continue;
        // Name and id are taken out first, because the record must not be used after close.
        const CString name(layer->name());
        const AcDbObjectId id = layer->objectId();
        layer->close();
        if (mask.matches(name, pattern, check)) {
            ids.append(id);
            ++found;
        }
    }
    table->close();
    return found;
}

// An empty text means either a name without a medium or one that does not fit the mask; the caller
// cannot tell which.
CString tvkFrameworkManager::GetMediumOfLayerName(const CString& layerName, AcDbDatabase* pDb) const
{
    LayerNameMask::Parts parts;
    return deComposeLayername(layerName, parts, pDb) ? parts[LayerNameMask::kMedium] : CString();
}
