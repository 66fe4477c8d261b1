#pragma once
// The tag rules of connection points as the piping tools read them: a tag
// "P" + digit is universal and takes its medium from the point's text;
// otherwise its first two characters name the medium; a third character
// 'A' asks for a junction socket; "SWP…" and "RLV_…" are no connection.
// The library checks every point against these rules, so that what it
// ships is read the way it is meant.

#include <QString>

namespace symlib {

// Pipe-type bits of a tag (0: no connection).
unsigned TagPipeType(const QString& tag);
// Pipe-type bits of a point: a universal tag adds the medium of its text
// (1024 alone for an empty text or "XL").
unsigned PointPipeType(const QString& tag, const QString& text);
// Whether the point asks for a junction socket.
bool NeedsJunction(const QString& tag);

// FALSE with a German `why` when the point breaks a rule: no connection at
// all, "TVK_" at the start, a gas tag with 'A' third, a junction that the
// row did not ask for, a universal text that names no medium.
bool CheckConnectionPoint(const QString& tag, const QString& text, bool junctionAllowed, QString& why);

} // namespace symlib
