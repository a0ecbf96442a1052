#include "e2e/PngImage.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace wb::e2e {

namespace {

uint32_t Be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0xffffffffu) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

// Raw deflate (RFC 1951), decoding Huffman codes a bit at a time: slow, short and easy to check.
class Inflater {
public:
    Inflater(const std::vector<uint8_t>& in, size_t start)
        : in_(in)
        , pos_(start) {}

    bool Run(std::vector<uint8_t>& out, std::string& error) {
        bool last = false;
        while (!last) {
            last = Bits(1) == 1;
            const int type = Bits(2);
            bool ok = false;
            if (type == 0)
                ok = Stored(out);
            else if (type == 1)
                ok = Fixed(out);
            else if (type == 2)
                ok = Dynamic(out);
            if (!ok || overrun_) {
                error = "the image data is damaged (deflate block of type " + std::to_string(type) + ")";
                return false;
            }
        }
        return true;
    }

private:
    struct Huffman {
        std::array<short, 16> count{};
        std::vector<short> symbol;
    };

    int Bits(int n) {
        int v = 0;
        for (int i = 0; i < n; ++i) {
            if (bitCount_ == 0) {
                if (pos_ >= in_.size()) {
                    overrun_ = true;
                    return 0;
                }
                bitBuf_ = in_[pos_++];
                bitCount_ = 8;
            }
            v |= (bitBuf_ & 1) << i;
            bitBuf_ >>= 1;
            --bitCount_;
        }
        return v;
    }

    static void Build(Huffman& h, const short* lengths, int n) {
        h.count.fill(0);
        for (int i = 0; i < n; ++i)
            h.count[lengths[i]]++;
        // Where each code length's symbols start in the sorted table; unused symbols (length 0) take none.
        std::array<short, 16> offs{};
        for (int len = 1; len < 15; ++len)
            offs[len + 1] = static_cast<short>(offs[len] + h.count[len]);
        h.symbol.assign(n, 0);
        for (int i = 0; i < n; ++i) {
            if (lengths[i] != 0)
                h.symbol[offs[lengths[i]]++] = static_cast<short>(i);
        }
    }

    int Decode(const Huffman& h) {
        int code = 0, first = 0, index = 0;
        for (int len = 1; len < 16; ++len) {
            code |= Bits(1);
            const int count = h.count[len];
            if (code - count < first)
                return h.symbol[index + (code - first)];
            index += count;
            first += count;
            first <<= 1;
            code <<= 1;
            if (overrun_)
                return -1;
        }
        return -1;
    }

    bool Stored(std::vector<uint8_t>& out) {
        bitCount_ = 0;
        if (pos_ + 4 > in_.size())
            return false;
        const unsigned len = in_[pos_] | (in_[pos_ + 1] << 8);
        const unsigned nlen = in_[pos_ + 2] | (in_[pos_ + 3] << 8);
        pos_ += 4;
        if ((len ^ 0xffffu) != nlen || pos_ + len > in_.size())
            return false;
        out.insert(out.end(), in_.begin() + static_cast<long>(pos_),
                   in_.begin() + static_cast<long>(pos_ + len));
        pos_ += len;
        return true;
    }

    bool Codes(std::vector<uint8_t>& out, const Huffman& lit, const Huffman& dist) {
        static const short lbase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const short lext[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static const short dbase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static const short dext[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                       6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            int sym = Decode(lit);
            if (sym < 0)
                return false;
            if (sym < 256) {
                out.push_back(static_cast<uint8_t>(sym));
            } else if (sym == 256) {
                return true;
            } else {
                sym -= 257;
                if (sym >= 29)
                    return false;
                const int len = lbase[sym] + Bits(lext[sym]);
                const int d = Decode(dist);
                if (d < 0 || d >= 30)
                    return false;
                const size_t back = static_cast<size_t>(dbase[d] + Bits(dext[d]));
                if (back > out.size())
                    return false;
                for (int i = 0; i < len; ++i)
                    out.push_back(out[out.size() - back]);
            }
        }
    }

    bool Fixed(std::vector<uint8_t>& out) {
        short lengths[288 + 30];
        for (int i = 0; i < 144; ++i)
            lengths[i] = 8;
        for (int i = 144; i < 256; ++i)
            lengths[i] = 9;
        for (int i = 256; i < 280; ++i)
            lengths[i] = 7;
        for (int i = 280; i < 288; ++i)
            lengths[i] = 8;
        for (int i = 0; i < 30; ++i)
            lengths[288 + i] = 5;
        Huffman lit, dist;
        Build(lit, lengths, 288);
        Build(dist, lengths + 288, 30);
        return Codes(out, lit, dist);
    }

    bool Dynamic(std::vector<uint8_t>& out) {
        static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        const int nlen = Bits(5) + 257, ndist = Bits(5) + 1, ncode = Bits(4) + 4;
        if (nlen > 286 || ndist > 30)
            return false;
        short lengths[320] = {};
        for (int i = 0; i < ncode; ++i)
            lengths[order[i]] = static_cast<short>(Bits(3));
        Huffman lencode;
        Build(lencode, lengths, 19);
        int index = 0;
        while (index < nlen + ndist) {
            int sym = Decode(lencode);
            if (sym < 0)
                return false;
            if (sym < 16) {
                lengths[index++] = static_cast<short>(sym);
                continue;
            }
            short len = 0;
            int repeat = 0;
            if (sym == 16) {
                if (index == 0)
                    return false;
                len = lengths[index - 1];
                repeat = 3 + Bits(2);
            } else if (sym == 17) {
                repeat = 3 + Bits(3);
            } else {
                repeat = 11 + Bits(7);
            }
            if (index + repeat > nlen + ndist)
                return false;
            while (repeat--)
                lengths[index++] = len;
        }
        Huffman lit, dist;
        Build(lit, lengths, nlen);
        Build(dist, lengths + nlen, ndist);
        return Codes(out, lit, dist);
    }

    const std::vector<uint8_t>& in_;
    size_t pos_;
    int bitBuf_ = 0, bitCount_ = 0;
    bool overrun_ = false;
};

int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool ReadFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

bool PngImage::ReadSize(const std::filesystem::path& file, int& width, int& height) {
    std::vector<uint8_t> b;
    if (!ReadFile(file, b) || b.size() < 24 || !std::equal(SIGNATURE, SIGNATURE + 8, b.begin()))
        return false;
    if (std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return false;
    width = static_cast<int>(Be32(&b[16]));
    height = static_cast<int>(Be32(&b[20]));
    return true;
}

std::optional<PngImage> PngImage::Load(const std::filesystem::path& file, std::string& error) {
    std::vector<uint8_t> b;
    if (!ReadFile(file, b))
        return (error = "cannot read " + file.string()), std::nullopt;
    if (b.size() < 8 || !std::equal(SIGNATURE, SIGNATURE + 8, b.begin())) {
        return (error = file.string() + " is not a PNG file"), std::nullopt;
    }
    PngImage image;
    int depth = 0, colorType = 0, interlace = 0;
    std::vector<uint8_t> compressed;
    bool ended = false;
    for (size_t pos = 8; pos + 12 <= b.size() && !ended;) {
        const uint32_t length = Be32(&b[pos]);
        if (pos + 12 + length > b.size())
            return (error = "a chunk runs past the end of the file"), std::nullopt;
        const std::string type(b.begin() + static_cast<long>(pos + 4),
                               b.begin() + static_cast<long>(pos + 8));
        const uint8_t* data = &b[pos + 8];
        const uint32_t crc = Crc32(&b[pos + 4], length + 4) ^ 0xffffffffu;
        if (crc != Be32(data + length))
            return (error = "chunk " + type + " fails its CRC"), std::nullopt;
        if (type == "IHDR" && length >= 13) {
            image.width = static_cast<int>(Be32(data));
            image.height = static_cast<int>(Be32(data + 4));
            depth = data[8];
            colorType = data[9];
            interlace = data[12];
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        pos += 12 + length;
    }
    if (!ended)
        return (error = "the file has no end chunk"), std::nullopt;
    if (depth != 8 || (colorType != 2 && colorType != 6) || interlace != 0) {
        return (error = "only 8-bit RGB or RGBA without interlacing is read here"), std::nullopt;
    }
    if (image.width <= 0 || image.height <= 0 || compressed.size() < 2) {
        return (error = "the image has no size or no data"), std::nullopt;
    }
    std::vector<uint8_t> raw;
    if (!Inflater(compressed, 2).Run(raw, error))
        return std::nullopt;

    const size_t bpp = colorType == 6 ? 4 : 3;
    const size_t stride = bpp * static_cast<size_t>(image.width);
    if (raw.size() < (stride + 1) * static_cast<size_t>(image.height)) {
        return (error = "the image data is shorter than its size"), std::nullopt;
    }
    std::vector<uint8_t> prev(stride, 0), row(stride);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* src = &raw[static_cast<size_t>(y) * (stride + 1)];
        const int filter = src[0];
        for (size_t i = 0; i < stride; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0, up = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
            int v = src[1 + i];
            switch (filter) {
            case 0:
                break;
            case 1:
                v += a;
                break;
            case 2:
                v += up;
                break;
            case 3:
                v += (a + up) / 2;
                break;
            case 4:
                v += Paeth(a, up, c);
                break;
            default:
                return (error = "row " + std::to_string(y) + " has an unknown filter"), std::nullopt;
            }
            row[i] = static_cast<uint8_t>(v);
        }
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &row[static_cast<size_t>(x) * bpp];
            const uint32_t alpha = bpp == 4 ? p[3] : 255;
            image.pixels[static_cast<size_t>(y) * image.width + x] =
                (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | alpha;
        }
        prev.swap(row);
    }
    return image;
}

int ColorDistance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift = 8; shift <= 24; shift += 8) {
        d = std::max(d,
                     std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    }
    return d;
}

} // namespace wb::e2e
