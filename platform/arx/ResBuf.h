#pragma once
// Result buffers: the linked lists of typed values that carry extended
// data, entity lists, filters and table answers. A buffer's restype is a
// DXF group code (0 to 1071, negative for the special groups) or one of the
// RT* value types of AdsCodes.h. Text values are copies owned by the
// chain; acutRelRb frees a whole chain with its texts and binary chunks.

#include "platform/arx/Adesk.h"
#include "platform/arx/base/AcChar.h"
#include "platform/arx/base/AdsCodes.h"

using ads_real = double;
using ads_point = ads_real[3];
using ads_name = Adesk::LongPtr[2];
using ads_matrix = ads_real[4][4];

struct ads_binary {
    short clen;
    char* buf;
};

union ads_u_val {
    ads_real rreal;
    ads_real rpoint[3];
    short rint;
    ACHAR* rstring;
    Adesk::Int32 rlong;
    Adesk::Int64 mnInt64;
    Adesk::LongPtr rlname[2];
    ads_binary rbinary;
    unsigned char ihandle[8];
};

struct resbuf {
    resbuf* rbnext;
    short restype;
    ads_u_val resval;
};

// The kind of value a group code or result type carries.
enum class AcDbValueKind { kNone, kText, kReal, kPoint, kInt16, kInt32, kInt64, kBool, kName, kBinary };
// Handles (groups 5, 105, 320-329, 1005) travel as hex text.
AcDbValueKind acdbValueKindOf(int restype);

// A new buffer of the type with a zero value (texts null).
resbuf* acutNewRb(int type);
// Frees the chain and everything its buffers own. Always RTNORM.
int acutRelRb(resbuf* rb);
// Builds a chain from (type, value) pairs ended by 0. Value per kind:
// texts const ACHAR*, reals double, points const ads_real*, 16-bit and bool
// values int, 32-bit values Adesk::Int32, 64-bit values Adesk::Int64,
// entity names const Adesk::LongPtr*, binary chunks const ads_binary*; RTLB,
// RTLE, RTNIL and RTT take no value. Null when a type is unknown.
resbuf* acutBuildList(int rtype, ...);
// A deep copy of the chain (null for null).
resbuf* acutDupRbChain(const resbuf* rb);
// A deep copy of one buffer (its rbnext null).
resbuf* acutDupRb(const resbuf* rb);
// Sets a text buffer's value to a copy of the text.
void acutRbSetString(resbuf* rb, const ACHAR* text);
// Copies the name.
inline void ads_name_set(const ads_name from, ads_name to)
{
    to[0] = from[0];
    to[1] = from[1];
}
inline bool ads_name_equal(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }
inline bool ads_name_nil(const ads_name n) { return n[0] == 0 && n[1] == 0; }
inline void ads_name_clear(ads_name n) { n[0] = n[1] = 0; }
