#pragma once
// The toolbar image strips of the support folder, for the main program and
// the modules alike. The program names a strip as a Windows bitmap
// ("BaseToolbar.bmp"); on disk it is a PNG strip of the same name
// ("BaseToolbar.png") beside its twin of twice the size for high-DPI screens
// ("BaseToolbar@2x.png"). A strip is taken only when its file holds at most
// MaxStripBytes and the image is ToolbarImageSize pixels high (twice that
// for the twin) and a whole number of square images; anything else is
// refused with a German reason. An unusable twin is logged and the strip
// itself is taken.

#include "platform/mfc/CString.h"

#include <QImage>

constexpr qint64 MaxStripBytes = 819200;
constexpr int ToolbarImageSize = 20;

// The highest device pixel ratio of the screens; 1 without a screen.
qreal ToolbarPixelRatio();

// The strip `bmpName` of `folder` (with its trailing separator). With a
// `versionName` the file localised for it (CLocalizer::GetLocalizedFileEx)
// is taken. Above a `ratio` of 1 the chosen file's "@2x" twin stands in
// when it is usable; the image then has the device pixel ratio 2, so it
// still measures ToolbarImageSize per image. Null with `error` set when the
// strip is missing, too large, misshapen or unreadable.
QImage LoadToolbarStrip(const CString& folder, const CString& bmpName, CString& error,
                        const CString& versionName = CString(), qreal ratio = ToolbarPixelRatio());

// The number of images in a strip.
int ToolbarStripCount(const QImage& strip);
// Image `index` of a strip, at the strip's device pixel ratio; null outside it.
QImage ToolbarStripImage(const QImage& strip, int index);
