/*
 * Starts a drawing run's options from the header defaults, with the caller choosing quietness.
 */
#include "scheme/model/SgSchemeDrawParams.h"

namespace SG {

tSchemeDrawParams::tSchemeDrawParams(int quiet) : Quiet(quiet) {}

} // namespace SG
