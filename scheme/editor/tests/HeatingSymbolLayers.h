#pragma once
// The heating trade's symbol layers for tests on a drawing: the framework
// knows the trade "H", the component "SYMBOLE" and the supply medium "VL",
// so "H_SYMBOLE_VL" names the supply's symbol layer.

#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/EntityUtils.h"
#include "platform/cadkit/tvkLayerUtil.h"
#include "platform/model3d/FrameworkHelpers.h"

inline void AppendHeatingSymbolLayers()
{
    FrameworkHelpers::appendGewerk("Heizung", "H", "H", "Planung Heizung 2D");
    FrameworkHelpers::appendKomponente("Symbole", "SYMBOLE", "SYMBOLE", 7, 25);
    FrameworkHelpers::appendMedium("Vorlauf", "VL", "VL", 10, 35, "Continuous");
}

// A short line on the layer, in model space of the working drawing.
inline AcDbObjectId LineOnLayer(const char* layer)
{
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    line->setLayer(tvkLayerUtil::getLayerId(layer, 7));
    return InsertEntity(line);
}
