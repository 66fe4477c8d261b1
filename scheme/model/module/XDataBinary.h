#pragma once
// Byte records in extended data: an application's group 1001 followed by its
// byte chunks, each a group 1004 of at most 127 bytes; a record of n bytes
// takes ceil(n / 127) chunks, all full but the last. An application's chunks
// are the consecutive 1004 groups that follow the first 1004 group after its
// 1001 group and before the next application's 1001 group.

#include "platform/arx/ResBuf.h"
#include "platform/mfc/CString.h"

inline constexpr int XDataChunkSize = 127;

// The record size of the application (found without regard to case): the
// summed lengths of its chunks, each counted with at most 127; 0 when the
// application or its chunks are missing.
int GetXDataBinarySize(const resbuf* chain, const CString& application);

// Copies `size` bytes of the application's chunks into `buffer`: every chunk
// but the last gives 127 bytes and must hold them, the last must hold at
// least the rest; in strict mode it must hold exactly the rest. FALSE when
// the application or its chunks are missing or too short; TRUE at once for
// size 0.
BOOL ReadXDataBinary(const resbuf* chain, int size, void* buffer, const CString& application, bool strict);

// Puts `size` bytes into the chain's chunks from its first group 1004 on:
// the existing consecutive chunks are reused in order, missing ones are
// inserted behind the last of them (appended to the chain when it has none),
// and surplus ones of a longer earlier record are removed, so the chain
// reads back exactly this record. RTNORM, or RTERROR for a missing chain or
// a negative size.
int WriteXDataBinary(resbuf* chain, int size, const void* data);

// Appends the chunks of a record at the end of a chain being built; answers
// the new last buffer (the old one when size is 0).
resbuf* AppendXDataBinary(resbuf* last, int size, const void* data);
