/*
 * Stores byte records in result-buffer chains as runs of 1004 chunks and reads them back. Size and
 * read both start from the application's first chunk and stop at the first buffer of another
 * group, so they see the same run. Writing does not look for an application: it takes the first
 * 1004 group of the chain it is given. Writing and appending cut the data at the same offsets and
 * share one routine that fills a chunk.
 */
#include "scheme/model/module/XDataBinary.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kAppGroup = 1001;
constexpr int kChunkGroup = 1004;

int ChunkLength(const resbuf* rb)
{
    // A chunk without a buffer counts as empty, whatever its length field says, so callers never
    // copy from null when they need bytes.
    const int n = rb->resval.rbinary.buf ? rb->resval.rbinary.clen : 0;
    return std::clamp(n, 0, XDataChunkSize);
}

// The first chunk of the application, or null.
const resbuf* FirstChunk(const resbuf* chain, const CString& application)
{
    const resbuf* rb = chain;
    for (; rb; rb = rb->rbnext)
        if (rb->restype == kAppGroup && rb->resval.rstring &&
            CString(rb->resval.rstring).CompareNoCase(application) == 0)
            break;
    if (!rb) return nullptr;
    for (rb = rb->rbnext; rb; rb = rb->rbnext) {
        if (rb->restype == kChunkGroup) return rb;
        // The next application begins here; a chunk found further on would belong to that one.
        if (rb->restype == kAppGroup) return nullptr;
    }
    return nullptr;
}

void SetChunk(resbuf* rb, const unsigned char* bytes, int n)
{
    // A buffer is kept when its recorded length covers the new bytes. The length is then set to n,
    // so a chunk that shrank gets a new buffer when it grows again.
    if (rb->resval.rbinary.clen < n || !rb->resval.rbinary.buf) {
        delete[] rb->resval.rbinary.buf;
        rb->resval.rbinary.buf = new char[static_cast<std::size_t>(n)];
    }
    std::memcpy(rb->resval.rbinary.buf, bytes, static_cast<std::size_t>(n));
    rb->resval.rbinary.clen = static_cast<short>(n);
}

} // namespace

int GetXDataBinarySize(const resbuf* chain, const CString& application)
{
    int size = 0;
    for (const resbuf* rb = FirstChunk(chain, application); rb && rb->restype == kChunkGroup; rb = rb->rbnext)
        size += ChunkLength(rb);
    return size;
}

BOOL ReadXDataBinary(const resbuf* chain, int size, void* buffer, const CString& application, bool strict)
{
    if (size == 0) return TRUE;
    if (size < 0 || !buffer) return FALSE;
    auto* out = static_cast<unsigned char*>(buffer);
    int done = 0;
    for (const resbuf* rb = FirstChunk(chain, application); rb && rb->restype == kChunkGroup; rb = rb->rbnext) {
        const int rest = size - done;
        const int length = ChunkLength(rb);
        // For 300 bytes the rest is 300, then 173, then 46: two full chunks are copied here and
        // the 46 bytes below. A rest of exactly 127 already counts as the last chunk.
        if (rest > XDataChunkSize) {
            if (length < XDataChunkSize) return FALSE;
            std::memcpy(out + done, rb->resval.rbinary.buf, XDataChunkSize);
            done += XDataChunkSize;
            continue;
        }
        if (length < rest || (strict && length > rest)) return FALSE;
        std::memcpy(out + done, rb->resval.rbinary.buf, static_cast<std::size_t>(rest));
        return TRUE;
    }
    return FALSE;
}

int WriteXDataBinary(resbuf* chain, int size, const void* data)
{
    if (!chain || size < 0 || (size > 0 && !data)) return RTERROR;
    // The caller's pointer names the head; a head chunk can be reused but not removed.
    if (size == 0 && chain->restype == kChunkGroup) return RTERROR;
    const auto* bytes = static_cast<const unsigned char*>(data);

    resbuf sentinel{};
    sentinel.rbnext = chain;
    resbuf** at = &sentinel.rbnext;
    while (*at && (*at)->restype != kChunkGroup) at = &(*at)->rbnext;

    for (int offset = 0; offset < size; offset += XDataChunkSize) {
        const int n = std::min(size - offset, XDataChunkSize);
        if (!*at || (*at)->restype != kChunkGroup) {
            resbuf* fresh = acutNewRb(kChunkGroup);
            if (!fresh) return RTERROR;
            // The new chunk is linked in front of whatever follows, so a following application
            // stays in the chain behind it.
            fresh->rbnext = *at;
            *at = fresh;
        }
        SetChunk(*at, bytes + offset, n);
        at = &(*at)->rbnext;
    }
    // Surplus chunks of a longer earlier record go.
    while (*at && (*at)->restype == kChunkGroup) {
        resbuf* surplus = *at;
        *at = surplus->rbnext;
        // acutRelRb releases a whole chain, so the chunk is cut loose first; otherwise the buffers
        // behind it would go too.
        surplus->rbnext = nullptr;
        acutRelRb(surplus);
    }
    return RTNORM;
}

resbuf* AppendXDataBinary(resbuf* last, int size, const void* data)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (int offset = 0; offset < size && last; offset += XDataChunkSize) {
        resbuf* rb = acutNewRb(kChunkGroup);
        SetChunk(rb, bytes + offset, std::min(size - offset, XDataChunkSize));
        last->rbnext = rb;
        last = rb;
    }
    return last;
}
