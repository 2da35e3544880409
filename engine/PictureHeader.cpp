/*
 * Picks a reader by the file's first byte and takes width and height straight from the PNG or JPEG
 * header. Both readers go forward through one stream and give up on the first short read or
 * unexpected byte.
 */
#include "engine/PictureHeader.h"

#include <cstring>
#include <fstream>

namespace engine {

namespace {

int bigEndian(const unsigned char* bytes, int count) {
    int value = 0;
    // The first byte is the most significant: 0x01, 0x2C gives 1 * 256 + 44 = 300.
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

// The signature, then the IHDR chunk: length, "IHDR", width, height (4 bytes each, big-endian).
bool readPngSize(std::ifstream& in, PictureSize& size) {
    // 8 bytes of signature, 4 of length, 4 of type, then 4 each for width and height, hence the
    // offsets 12, 16 and 20 below.
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    if (std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    size = {bigEndian(head + 16, 4), bigEndian(head + 20, 4)};
    return true;
}

// Segments after the start marker until a start-of-frame one, which holds precision, height and
// width.
bool readJpegSize(std::ifstream& in, PictureSize& size) {
    unsigned char start[2];
    if (!in.read(reinterpret_cast<char*>(start), 2) || start[0] != 0xFF || start[1] != 0xD8)
        return false;
    for (;;) {
        if (in.get() != 0xFF) return false;
        int marker = 0xFF;
        while (marker == 0xFF) marker = in.get();  // fill bytes, then the marker itself
        if (!in) return false;
        // These markers have no length field, so reading one would swallow the next marker.
        const bool standalone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9);
        if (standalone) continue;
        unsigned char length[2];
        if (!in.read(reinterpret_cast<char*>(length), 2)) return false;
        // The stored length counts its own two bytes: a value of 16 leaves 14 to skip.
        const int bytes = bigEndian(length, 2) - 2;
        // C4, C8 and CC lie inside the range but do not start a frame.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            unsigned char header[5];
            if (bytes < 5 || !in.read(reinterpret_cast<char*>(header), 5)) return false;
            // Byte 0 is the precision, and height is stored before width.
            size = {bigEndian(header + 3, 2), bigEndian(header + 1, 2)};
            return true;
        }
        if (bytes < 0 || !in.ignore(bytes)) return false;
    }
}

}  // namespace

bool readPictureSize(const std::string& path, PictureSize& size) {
    std::ifstream in(path, std::ios::binary);
    // Peeking leaves the byte for the reader to check again. A file that did not open yields
    // end-of-file here, which matches neither format.
    const int first = in.peek();
    const bool read =
        first == 0x89 ? readPngSize(in, size) : first == 0xFF && readJpegSize(in, size);
    return read && size.width > 0 && size.height > 0;
}

}  // namespace engine
