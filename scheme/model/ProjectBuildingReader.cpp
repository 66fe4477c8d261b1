/*
 * Reads a project node into a project object and copies that into the scheme's record. Both
 * methods return TRUE without checking the content, so callers themselves must drop radiators or
 * manifolds with a zero count.
 */
#include "scheme/model/ProjectBuildingReader.h"

#include "scheme/model/CFBHVerteiler.h"
#include "scheme/model/CHeizkoerper.h"

BOOL CProjectBuildingReader::ReadRadiator(const CNode& node, tSgBuildingRadiator& out)
{
    CHeizkoerper radiator;
    ReadRadiatorData(node, radiator);
    out.Count = radiator.ValueA;
    out.Pin = radiator.Pin;
    out.ConnSetName = radiator.ConnectionSet;
    CopyHeizkoerperToRadiatorData(radiator, out.Data);
    return TRUE;
}

BOOL CProjectBuildingReader::ReadManifold(const CNode& node, tSgBuildingManifold& out)
{
    CFBHVerteiler distributor;
    ReadFHManifoldData(node, distributor);
    out.Pin = distributor.Pin;
    CopyFBHVerteilerToManifoldData(distributor, out.Data);
    return TRUE;
}
