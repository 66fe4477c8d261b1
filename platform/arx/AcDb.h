/*
 * Gives names to the integer values that the database classes exchange with callers and with DXF
 * data. Most of the enums are unscoped with int beneath, so their values convert to int without a
 * cast and the numbers themselves matter. The polyline classes branch on the polyline and vertex
 * kinds, while the group codes name the numeric tags that stand before each value in DXF.
 */
#pragma once
// Enumerations of the drawing database: open modes, lineweights, text
// alignment, polyline kinds, DXF group codes of extended data, units and
// file versions.

#include "platform/arx/Adesk.h"

namespace AcDb {

enum OpenMode : int { kForRead = 0, kForWrite = 1, kForNotify = 2 };

enum Visibility : int { kVisible = 0, kInvisible = 1 };

// Lineweights in hundredths of a millimetre, and the three special values.
enum LineWeight : int {
    // Dividing by 100 gives millimetres: kLnWt025 is 0.25 mm and kLnWt211 is 2.11 mm.
    kLnWt000 = 0, kLnWt005 = 5, kLnWt009 = 9, kLnWt013 = 13, kLnWt015 = 15, kLnWt018 = 18,
    kLnWt020 = 20, kLnWt025 = 25, kLnWt030 = 30, kLnWt035 = 35, kLnWt040 = 40, kLnWt050 = 50,
    kLnWt053 = 53, kLnWt060 = 60, kLnWt070 = 70, kLnWt080 = 80, kLnWt090 = 90, kLnWt100 = 100,
    kLnWt106 = 106, kLnWt120 = 120, kLnWt140 = 140, kLnWt158 = 158, kLnWt200 = 200, kLnWt211 = 211,
    // These are negative, so test for them before using a lineweight as a width.
    kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3
};

enum TextHorzMode : int { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode : int { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };

// These values are not what DXF group 75 holds: AcDb2dPolyline writes 5 for quadratic, 6 for cubic
// and 8 for a fitted curve.
enum Poly2dType : int { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
// The numbering differs from Poly2dType, where the quadratic spline is 2 and not 1, so a cast from
// one to the other changes the meaning.
enum Poly3dType : int { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
// Control vertices belong to the frame of a spline and not to the curve; the polyline classes
// leave them out of their geometry.
enum Vertex2dType : int { k2dVertex = 0, k2dSplineCtlVertex = 1, k2dSplineFitVertex = 2, k2dCurveFitVertex = 3 };
enum Vertex3dType : int { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };

// How intersections treat the two entities: as they are, or extended.
enum Intersect : int { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };

enum MeasurementValue : int { kEnglish = 0, kMetric = 1 };

// Same numbering as the INSUNITS drawing variable, so a value can be exchanged with it directly.
enum UnitsValue : int {
    kUnitsUndefined = 0, kUnitsInches = 1, kUnitsFeet = 2, kUnitsMiles = 3, kUnitsMillimeters = 4,
    kUnitsCentimeters = 5, kUnitsMeters = 6, kUnitsKilometers = 7
};

// File format versions; 31 is the 2013 format that drawings are saved in.
enum AcDbDwgVersion : int { kDHL_1015 = 23, kDHL_1018 = 25, kDHL_1021 = 27, kDHL_1024 = 29, kDHL_1027 = 31, kDHL_CURRENT = 31 };
enum MaintenanceReleaseVersion { kMReleaseCurrent = 0 };

// The group codes the code names symbolically.
enum DxfCode {
    // Negative codes are for use inside the program and are not written as ordinary groups in a
    // DXF file.
    kDxfInvalid = -9999,
    kDxfXDictionary = -6,
    kDxfPReactors = -5,
    kDxfOperator = -4,
    kDxfXDataStart = -3,
    kDxfHeaderId = -2,
    // Several names share one number, here -2, because a code's meaning depends on the object it
    // appears in. Two such names cannot both be case labels of one switch.
    kDxfFirstEntId = -2,
    kDxfEnd = -1,
    kDxfStart = 0,
    kDxfText = 1,
    kDxfXRefPath = 1,
    kDxfShapeName = 2,
    kDxfBlockName = 2,
    kDxfAttributeTag = 2,
    kDxfSymbolTableName = 2,
    kDxfMstyleName = 2,
    kDxfSymTableRecName = 2,
    kDxfAttributePrompt = 3,
    kDxfDimStyleName = 3,
    kDxfLinetypeProse = 3,
    kDxfTextFontFile = 3,
    kDxfDescription = 3,
    kDxfDimPostStr = 3,
    kDxfTextBigFontFile = 4,
    kDxfDimAPostStr = 4,
    kDxfCLShapeName = 4,
    kDxfSymTableRecComments = 4,
    kDxfHandle = 5,
    kDxfDimBlk = 5,
    kDxfLinetypeName = 6,
    kDxfTextStyleName = 7,
    kDxfLayerName = 8,
    kDxfCLShapeText = 9,
    // The y and z of a point use the x code plus 10 and plus 20, so a point at 10 continues at 20
    // and 30. The normal (210, 220, 230) and the extended data points from 1010 to 1013 follow the
    // same step.
    kDxfXCoord = 10,
    kDxfYCoord = 20,
    kDxfZCoord = 30,
    kDxfElevation = 38,
    kDxfThickness = 39,
    kDxfReal = 40,
    kDxfTxtSize = 40,
    kDxfTxtStyleXScale = 41,
    kDxfViewWidth = 41,
    kDxfAngle = 50,
    kDxfTxtStylePSlant = 50,
    kDxfVisibility = 60,
    kDxfLayerLinetype = 61,
    kDxfColor = 62,
    kDxfHasSubentities = 66,
    kDxfViewportVisibility = 67,
    kDxfViewportActive = 68,
    kDxfViewportNumber = 69,
    kDxfInt16 = 70,
    kDxfViewMode = 71,
    kDxfTxtStyleFlags = 71,
    kDxfRegAppFlags = 71,
    kDxfCircleSides = 72,
    kDxfLinetypeAlign = 72,
    kDxfLinetypePDC = 73,
    kDxfInt32 = 90,
    kDxfSubclass = 100,
    kDxfEmbeddedObjectStart = 101,
    kDxfControlString = 102,
    kDxfDimVarHandle = 105,
    kDxfUCSOrg = 110,
    kDxfUCSOriX = 111,
    kDxfUCSOriY = 112,
    kDxfXReal = 140,
    kDxfInt64 = 160,
    kDxfXInt16 = 170,
    kDxfNormalX = 210,
    kDxfNormalY = 220,
    kDxfNormalZ = 230,
    kDxfXXInt16 = 270,
    kDxfInt8 = 280,
    kDxfRenderMode = 281,
    kDxfBool = 290,
    kDxfXTextString = 300,
    kDxfBinaryChunk = 310,
    kDxfArbHandle = 320,
    kDxfSoftPointerId = 330,
    kDxfHardPointerId = 340,
    kDxfSoftOwnershipId = 350,
    kDxfHardOwnershipId = 360,
    kDxfLineWeight = 370,
    kDxfPlotStyleNameType = 380,
    kDxfPlotStyleNameId = 390,
    kDxfXXXInt16 = 400,
    kDxfLayoutName = 410,
    // One packed integer, 0x00RRGGBB, unlike group 62, which holds a palette index.
    kDxfColorRGB = 420,
    kDxfColorName = 430,
    kDxfAlpha = 440,
    kDxfGradientObjType = 450,
    kDxfGradientPatType = 451,
    kDxfGradientTintType = 452,
    kDxfGradientColCount = 453,
    kDxfGradientAngle = 460,
    kDxfGradientShift = 461,
    kDxfGradientTintVal = 462,
    kDxfGradientColVal = 463,
    kDxfGradientName = 470,
    kDxfFaceStyleId = 480,
    kDxfEdgeStyleId = 481,
    kDxfComment = 999,
    // Extended data uses the codes from 1000 to 1071.
    kDxfXdAsciiString = 1000,
    kDxfRegAppName = 1001,
    kDxfXdControlString = 1002,
    kDxfXdLayerName = 1003,
    kDxfXdBinaryChunk = 1004,
    kDxfXdHandle = 1005,
    kDxfXdXCoord = 1010,
    kDxfXdYCoord = 1020,
    kDxfXdZCoord = 1030,
    kDxfXdWorldXCoord = 1011,
    kDxfXdWorldYCoord = 1021,
    kDxfXdWorldZCoord = 1031,
    kDxfXdWorldXDisp = 1012,
    kDxfXdWorldYDisp = 1022,
    kDxfXdWorldZDisp = 1032,
    kDxfXdWorldXDir = 1013,
    kDxfXdWorldYDir = 1023,
    kDxfXdWorldZDir = 1033,
    kDxfXdReal = 1040,
    kDxfXdDist = 1041,
    kDxfXdScale = 1042,
    kDxfXdInteger16 = 1070,
    kDxfXdInteger32 = 1071,
    // Equal to kDxfXdInteger32, so an upper bound check has to include this value.
    kDxfXdMax = 1071
};

} // namespace AcDb
