#pragma once
// What the generator's mouse handling keeps between messages: the rubber
// band with the picture under it, the highlighted line, and the id of the
// reporter that describes the selection at the end of a scripted run.

#include "platform/mfc/win/CDC.h"
#include "platform/mfc/win/CGdiObjects.h"
#include "scheme/model/SgPositions.h"

#include <memory>

struct tGeneratorMouseState {
    bool BandActive = false;
    CPoint BandStart;
    std::unique_ptr<CDC> BandDC;         // the client area when the band started
    std::unique_ptr<CBitmap> BandBitmap;
    CBitmap* BandOldBitmap = nullptr;

    SG::tSymbolPos HighlightedSymbol;    // invalid: none
    int HighlightedConnection = -1;      // 0 left, 1 right
    int HighlightedRiserStorey = -1;

    int ReporterId = 0;
    // Where highlights and the band draw; null: the window's client area.
    CDC* OverlayDC = nullptr;
};
