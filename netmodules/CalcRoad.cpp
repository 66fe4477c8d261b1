#include "netmodules/CalcRoad.h"

#include "netmodules/NetModuleState.h"
#include "scheme/model/CSgFiler.h"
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
            SchemeDocument().DrawRefusal.Empty();
            if (!controller->Draw(false)) {
                // The drawing's box is gone: the section says what became of the calculation.
                CString why = SchemeDocument().DrawRefusal;
                if (why.IsEmpty()) why = NetTr("Das Schema konnte nicht gezeichnet werden.");
                CAusgabePage::EndPruefung(NetTr("Die Rohrnetzberechnung wurde nicht ausgeführt: ") + why);
                return false;
            }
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
