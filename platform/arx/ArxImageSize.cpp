/*
 * Tells the image format from the first bytes of the file, not from its name, and reads width and
 * height from the place that format keeps them. PNG, BMP and GIF have them at fixed offsets within
 * the 32 bytes read at the start; JPEG and TIFF need a further walk through the file. A false
 * result may still leave the outputs changed.
 */
#include "platform/arx/ArxImageSize.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

std::uint32_t be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
std::uint32_t be32(const unsigned char* p) { return (std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
std::uint32_t le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }

// Hops from segment to segment by their lengths, starting behind the two-byte start marker, until
// a frame header gives the size.
bool jpegSize(std::ifstream& in, int& w, int& h)
{
    in.seekg(2);
    unsigned char m[9];
    // Walk the markers up to a start-of-frame (C0..CF but C4, C8, CC).
    for (int guard = 0; guard < 10000; ++guard) {
        if (!in.read(reinterpret_cast<char*>(m), 4)) return false;
        if (m[0] != 0xFF) return false;
        const int marker = m[1];
        const std::uint32_t len = be16(m + 2);
        // The length counts its own two bytes; a smaller one would wrap the unsigned len - 2
        // below.
        if (len < 2) return false;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // One byte of sample precision, then height before width.
            if (!in.read(reinterpret_cast<char*>(m), 5)) return false;
            h = static_cast<int>(be16(m + 1));
            w = static_cast<int>(be16(m + 3));
            return w > 0 && h > 0;
        }
        in.seekg(len - 2, std::ios::cur);
    }
    return false;
}

} // namespace

bool arxImageSize(const std::string& path, int& width, int& height)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    unsigned char h[32] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    const auto got = in.gcount();
    // A file shorter than 32 bytes sets the fail state, and later seeks and reads would fail with
    // it.
    in.clear();
    if (got >= 24 && std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) == 0) {
        width = static_cast<int>(be32(h + 16));
        height = static_cast<int>(be32(h + 20));
        return width > 0 && height > 0;
    }
    if (got >= 4 && h[0] == 0xFF && h[1] == 0xD8) return jpegSize(in, width, height);
    if (got >= 26 && h[0] == 'B' && h[1] == 'M') {
        width = static_cast<int>(le32(h + 18));
        const std::int32_t hh = static_cast<std::int32_t>(le32(h + 22));
        // A negative height marks rows stored top to bottom; the size is its magnitude.
        height = hh < 0 ? -hh : hh;
        return width > 0 && height > 0;
    }
    if (got >= 10 && std::memcmp(h, "GIF8", 4) == 0) {
        width = static_cast<int>(le16(h + 6));
        height = static_cast<int>(le16(h + 8));
        return width > 0 && height > 0;
    }
    if (got >= 8 && (std::memcmp(h, "II*\0", 4) == 0 || std::memcmp(h, "MM\0*", 4) == 0)) {
        // The first two bytes give the byte order for the rest of the file.
        const bool le = h[0] == 'I';
        auto r16 = [&](const unsigned char* p) { return le ? le16(p) : be16(p); };
        auto r32 = [&](const unsigned char* p) { return le ? le32(p) : be32(p); };
        in.seekg(r32(h + 4));
        unsigned char cnt[2];
        if (!in.read(reinterpret_cast<char*>(cnt), 2)) return false;
        const std::uint32_t n = r16(cnt);
        // Zeroed so that a directory without one of the two tags ends in false.
        width = height = 0;
        for (std::uint32_t i = 0; i < n && i < 1000; ++i) {
            unsigned char e[12];
            if (!in.read(reinterpret_cast<char*>(e), 12)) return false;
            const std::uint32_t tag = r16(e), type = r16(e + 2);
            // A 16-bit value (type 3) sits in the first two bytes of the four-byte field:
            // big-endian 02 80 00 00 is 640, but read as 32 bits it would be 41943040.
            const std::uint32_t value = type == 3 ? r16(e + 8) : r32(e + 8);
            if (tag == 256) width = static_cast<int>(value);
            if (tag == 257) height = static_cast<int>(value);
        }
        return width > 0 && height > 0;
    }
    return false;
}
