/*
 * Walks the export's nested packages, trades and titles and passes each position on to the
 * project's list manager.
 */
#include "netmodules/MaterialListExport.h"

#include "platform/netkit/CASCIIExport.h"
#include "platform/projectcore/CStListeManager.h"
#include "platform/stocklib/CMatManager.h"

namespace NetModules {

void AddToMaterialList(const CASCIIExport& materials)
{
    bool setCatalogs = true;
    for (const CASCIIExport::WorkPackage& package : materials.WorkPackages())
        for (const CASCIIExport::Trade& trade : package.trades)
            for (const CASCIIExport::Title& title : trade.titles) {
                // Must precede the title's positions, which are added without naming their
                // section; a title without positions is opened too.
                CStListeManager::BeginLosGewTitel(package.name, trade.name, title.name, 0, 0);
                for (const CASCIIExport::Position& p : title.positions) {
                    // An empty second text leaves both the catalogue and the flag as they are.
                    if (setCatalogs && !p.text2.IsEmpty())
                        setCatalogs = CMatManager::setKatalogCurrent(p.text2, true) != 0;
                    // The third text fills the list's fourth place too.
                    CStListeManager::AddByStr(p.quantity, p.text1, p.text2, p.text3, p.text3, p.text4, 0, nullptr);
                }
            }
}

} // namespace NetModules
