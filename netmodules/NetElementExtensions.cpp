/*
 * Registers one extension factory per element type with the project, for buildings, storeys and
 * the selected net's risers.
 */
#include "netmodules/NetElementExtensions.h"

#include "netmodules/CElexGebaeude.h"
#include "netmodules/CElexGeschoss.h"
#include "netmodules/CElexStrang.h"
#include "netmodules/NetNavigation.h"
#include "platform/projectcore/CProjekt.h"

namespace NetModules {

void DefineElementExtensions(CProjekt& project)
{
    project.DefProElementElex(PRO_GEBAEUDE, [] { return new CElexGebaeude; });
    project.DefProElementElex(PRO_GESCHOSS, [] { return new CElexGeschoss; });
    // The riser type comes from CurrentNet, which throws until SelectNet has run.
    project.DefProElementElex(GetStrangElementType(), [] { return new CElexStrang; });
}

} // namespace NetModules
