#pragma once
// The gas plug-in's export object as the scheme editor sees it: the
// project's altitude, which the gas module configuration may change. The
// gas plug-in implements it.

#include "scheme/model/module/CZeqRnModuleExports.h"

class CZeqNetGas : public CZeqRnModuleExports {
public:
    virtual void SetAltitude(double metres) = 0;
};
