#pragma once
// The drawing whose fittings pass runs: the fittings engine calls back into
// it through plain functions (CSgDrawing::AcceptFittingLine, OnLineReplaced).
// One run at a time; cleared at every Reset.

class CSgDrawing;

extern CSgDrawing* g_pCurrentDrawing;
