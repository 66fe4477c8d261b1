#pragma once
// The building blocks of the pipe attachment: sockets, tees, feet and
// segments on pipes, and cutting a curve at two points.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcDbExtents.h"
#include "platform/arx/base/AcGeLineSeg3d.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/mfc/CString.h"

class AcDbBlockTableRecord;

// The tee inserted last by CPipeConnector::InsertTee (null before the first).
extern AcDbObjectId g_LastTee;

// The folder the fitting drawings are loaded from.
CString GetFittingsFolder();
// The drawing type of the current drawing: 1 the scheme drawing, 4 the
// isometric drawing at 45 degrees.
int GetDrawingType();

// A socket scaled to `size` at the position, turned to the angle.
void InsertSocket(AcDbObjectId& out, const AcGePoint3d& position, double angle, double size,
                  const AcDbObjectId* layer);
// Turns the block reference to the angle about the centre; its attributes
// turn with it except "TYP", which keeps its place. `delta` gets the turn.
BOOL RotateBlockKeepingType(const AcDbObjectId& block, double angle, const AcGePoint3d& centre, double* delta);
// Where the plane x = p.x first meets the segments of a polyline pipe.
BOOL FindPipeFootAtX(const AcDbObjectId& pipe, const AcGePoint3d& p, AcGePoint3d& foot);
// The segment of a line or polyline nearest the point.
BOOL FindSegmentNearPoint(const AcDbObjectId& curve, const AcGePoint3d& p, AcGeLineSeg3d& segment);
// The entity's layer, else the fallback (null when there is none).
void GetEntityLayer(AcDbObjectId& out, const AcDbObjectId& entity, const AcDbObjectId* fallback);
// Cuts the curve at the two points and removes the piece between them; the
// curve keeps the first piece, `newPiece` gets the last one added.
BOOL SplitCurveAtPoints(const AcDbObjectId& curve, const AcGePoint3d& a, const AcGePoint3d& b,
                        AcDbObjectId* newPiece);
// Strictly inside in x and y; z from the lower bound inclusive to the upper
// bound exclusive.
BOOL IsInsideExtents(const AcDbExtents& extents, const AcGePoint3d& p);
// The marker of a warning (kind 0) or error point (kind 1) of the fittings
// engine: it draws nothing, so `out` is null.
void InsertPointMarker(AcDbObjectId& out, const AcGePoint3d& point, int kind, AcDbBlockTableRecord* space);
