/*
 * Maps a program path to its place on disk, separators first, then the three-letter extension.
 */
#include "platform/basekit/DiskPath.h"

#include "platform/basekit/CFilePath.h"

CString ToDiskPath(const CString& programPath)
{
    CString path = programPath;
    path.Replace(u'\\', u'/');
    if (CFilePath(path).IsFileExt("dwg")) path = path.Left(path.GetLength() - 3) + "dxf";
    return path;
}
