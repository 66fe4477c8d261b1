#include "netmodules/CalcRoad.h"

#include "netmodules/NetModuleState.h"
#include "platform/projectcore/CAusgabePage.h"

namespace NetModules {

void BeginCalculationSection()
{
    CAusgabePage::BeginPruefung(NetTr("Rohrnetzberechnung wird ausgeführt...\n"));
}

bool RunCalculationRoad()
{
    if (CalcControllerLink* controller = CalcController()) {
        if (controller->NeedsDrawing() || IsHeating()) {
            if (!controller->Draw(false)) return false;
        }
        controller->Calculate(); // its own lines say what went wrong
        controller->ReportMessages();
    }
    CString end = NetTr("Rohrnetzberechnung ist abgeschlossen.");
    end.TrimRight(u'.');
    CAusgabePage::EndPruefung(end);
    return true;
}

} // namespace NetModules
