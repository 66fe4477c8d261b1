// Product catalogues of a net, and the hand-over of one calculated element
// to the 3D pipe and duct modules, which are found among the loaded
// modules and bound by name on first success, never loaded or released here.
#include "cadadapter/CadWrapperImpl.h"

#include "cadadapter/NetModuleBinding.h"
#include "platform/basekit/ModuleFileName.h"
#include "platform/basekit/Node.h"
#include "platform/basekitext/tvkCatalogManager.h"
#include "platform/netkit/CadInterfaceHooks.h"
#include "platform/netkit/tvkCatalogEntry.h"

namespace {

// Ties a net type to its catalogue category and to the leaf that is read from each catalogue's
// info node.
struct NetCategory {
    const ACHAR* category;
    const ACHAR* leafKey;
};

// Types 1 and 7 share one category. An unlisted type such as 6 gets an empty category and a null
// leaf key, so GetCatalogues still runs but fills neither rootPath nor leafValue.
NetCategory CategoryOfNet(int netType)
{
    switch (netType) {
    case 1:
    case 7: return {u"TEC_HZ", u"TecFile_HZ"};
    case 2: return {u"TEC_TW", u"TecFile_TW"};
    case 3: return {u"TEC_AW", u"TecFile_AW"};
    case 4: return {u"TEC_KN", u"TecFile_KN"};
    case 5: return {u"TEC_GAS", u"TecFile_GAS"};
    case 8: return {u"TEC_SPR", u"TecFile_SPR"};
    default: return {u"", nullptr};
    }
}

using UpdateExport = bool (*)(void*& element);

// Describes one 3D module: the file stem to look for, the export to bind, and the messages for a
// failed lookup. `bound` stays null until a lookup succeeds.
struct ThreeDModule {
    const ACHAR* stem;
    const char* exportName;
    const char* missingModule;
    const char* missingExport;
    UpdateExport bound = nullptr; // kept for the life of the process
};

ThreeDModule g_pipes{u"pipe3dui.arx", "updatePipes", "3D-Pipe-Module is not available!",
                     "3D-Pipe-Module export function \"updatePipes\" not found!"};
ThreeDModule g_ducts{u"duct3dui.arx", "updateDucts", "3D-Luftkanal-Module is not available!",
                     "3D-Pipe-Module export function \"updateDucts\" not found!"};

// Takes exactly one element; none or several are refused without a message. The export's own
// answer is the result.
bool Update(ThreeDModule& module, CPtrArray& elements)
{
    if (elements.GetSize() != 1) return false;
    // Only a success is remembered. After a failure the next call searches again, so a module that
    // is loaded later is still found.
    if (!module.bound) {
        const CString file = LinuxModuleFileName(BuildModuleFileName(module.stem));
        // GetModuleHandleW finds only modules already in the process and takes no reference, so
        // there is nothing to free afterwards.
        HMODULE handle = GetModuleHandleW(file.GetString());
        if (!handle) {
            CadInterfaceHooks::ShowMessage(CString(module.missingModule));
            return false;
        }
        auto found = reinterpret_cast<UpdateExport>(GetProcAddress(handle, module.exportName));
        if (!found) {
            CadInterfaceHooks::ShowMessage(CString(module.missingExport));
            return false;
        }
        module.bound = found;
    }
    CadWaitCursorScope wait;
    // The reference points at the array's own slot, so a pointer the export replaces is seen by
    // the caller in `elements`.
    void*& element = elements.ElementAt(0);
    return module.bound(element);
}

} // namespace

// Appends to `entries` without clearing it, so a caller that wants only this category must pass an
// empty list.
void CadWrapperImpl::GetCatalogues(CList<tvkCatalogEntry>& entries, const ACHAR* category, bool load,
                                   const ACHAR* leafKey)
{
    tvkCatalogManager* manager = tvkCatalogManager::getInstance();
    CArray<tvkCatalogInfo*> catalogs;
    manager->getCatalogList(catalogs, CString(), category);
    for (INT_PTR i = 0; i < catalogs.GetSize(); ++i) {
        const tvkCatalogInfo* info = catalogs[i];
        tvkCatalogEntry entry;
        entry.id = info->getStrID();
        entry.displayName = info->getStrDisplayName();
        if (load) entry.data = manager->ensureMMDLoaded(info, CString(category));
        // The leaf is optional. Without a key, an info node or a matching leaf, the entry is still
        // added with its id and name, but rootPath and leafValue keep their defaults.
        if (leafKey && *leafKey && info->getOrgInfoRootNode()) {
            if (const CLeaf* leaf = info->getOrgInfoRootNode()->FindLeaf(CString(leafKey))) {
                entry.rootPath = info->getStrRootPath();
                entry.leafValue = leaf->GetOnlyValue(u':');
            }
        }
        entries.AddTail(entry);
    }
}

void CadWrapperImpl::GetNetCatalogues(CList<tvkCatalogEntry>& entries, int netType, bool load)
{
    const NetCategory net = CategoryOfNet(netType);
    // The category and key are pointers to string literals, so they remain valid for the whole
    // call and beyond.
    GetCatalogues(entries, net.category, load, net.leafKey);
}

bool CadWrapperImpl::UpdatePipes3D(CPtrArray& elements) { return Update(g_pipes, elements); }

bool CadWrapperImpl::UpdateDucts3D(CPtrArray& elements) { return Update(g_ducts, elements); }
