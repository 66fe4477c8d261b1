/*
 * Defines the single default tolerance object shared by the geometry classes.
 */
#include "platform/arx/base/AcGeContext.h"

AcGeTol AcGeContext::gTol;
