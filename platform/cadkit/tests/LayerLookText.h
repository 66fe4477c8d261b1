#pragma once
// The look of a drawing's layer as one text for the tests' comparisons:
// "colour/lineweight/linetype"; empty when the layer cannot be read.

#include "platform/arx/AcDbLayerTable.h"
#include "platform/arx/AcDbLinetypeTable.h"
#include "platform/mfc/CString.h"

#include <string>

inline std::string LayerLookText(AcDbObjectId layerId)
{
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, layerId, AcDb::kForRead) != Acad::eOk) return {};
    std::string look = std::to_string(layer->color().colorIndex()) + "/" + std::to_string(int(layer->lineWeight()));
    AcDbLinetypeTableRecord* linetype = nullptr;
    if (acdbOpenObject(linetype, layer->linetypeObjectId(), AcDb::kForRead) == Acad::eOk) {
        look += "/" + CString(linetype->name()).ToUtf8();
        linetype->close();
    }
    layer->close();
    return look;
}
