#pragma once
// A storey of the scheme: one riser entry per riser of the scheme (index =
// riser index), its layer key, name and building values.

#include "platform/basekit/CArrayEx.h"
#include "platform/mfc/CString.h"
#include "scheme/model/SchemeExport.h"
#include "scheme/model/SgStrang.h"

namespace SG {

struct tStoreyRunTime {
    int Index = -1;          // set by CSgFiler::IndexSymbols
    double BaseLevel = 0.0;  // levels of the drawn storey
    double FloorLevel = 0.0;
    double TopLevel = 0.0;
};

struct tStorey {
    CArrayEx<tStrang> Strangs;
    CString LayerKey;    // the storey's key in layer names ("@Erdgeschoss@EG", "03")
    CString Name;
    CString NumberText;  // filled by the plug-in's storey element; not stored
    int Bodenaufbau = 0; // floor build-up, mm
    int Abhangdecke = 0; // suspended ceiling, mm
    int Height = 0;      // storey height, mm
    int Deckendicke = 200; // slab thickness, mm
    tStoreyRunTime RunTime;

    SCHEMEUI_EXPORT tStorey();
};

} // namespace SG
