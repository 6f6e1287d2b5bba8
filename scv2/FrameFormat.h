#pragma once

// SCV2, the screen video format. Stored recordings depend on every detail here.
//
// A frame is a CSCV2FrameHeader and then, without gaps, up to seven sections: block map, palette, colour A,
// colour B, mask, raw, DCT. A section of length 0 is absent. Numbers are little-endian.
//
// BLOCKS. The picture is cut into blocks of 16x16 pixels, taken in rows from the top. Pixels beyond the last
// whole block are not coded. The block map gives each block a type (SCV2_BLOCK_...), which says where its
// pixels come from. Neighbours in a row that are all TWO_COLOR or all RAW form a run. The mask bits or raw
// symbols of a run go by pixel rows across the whole run, not block by block.
//
// STREAMS. Block map, colour A, colour B, mask and raw are each a zlib stream of packed symbols followed by
// one zero byte. A block type has 8 bits, a mask symbol 1, a colour as many as the colour mode says.
//   1 and 4 bits   the first symbol in the top bits of a byte; zeros fill the last byte
//   12 bits        the pair 0xABC, 0x123 is the bytes BC A3 12; 0xABC alone is BC A0
//   16 bits        low byte first
//
// PALETTE. Present when it has changed; until then the last one holds. Its entries are colour codes
// (Color.h). PAL16: 16 entries as 12-bit symbols, 24 bytes, not compressed. PAL256: a zlib stream of 256
// entries, each the step up from the one before (the first from 0): a byte 255 adds 254 and goes on, any
// other byte adds itself and ends the entry. No entry exceeds 4096, and 4096 itself is never drawn.
//
// CACHE. Each block position remembers its last nine contents, most recent first. A key frame empties all
// lists. A block of a type below 16 goes to the front of its list; type 16 + i draws entry i and moves it
// to the front.
//
// DCT. The section's layout is in CoeffCodec.h, the way from coefficients to pixels in ImgBlockDecoder.h.

#include <array>
#include <cstddef>
#include <cstdint>

constexpr std::array<char, 4> SCV2_MAGIC{'S', 'C', 'V', '2'};
constexpr uint8_t SCV2_VERSION = 21;
constexpr size_t SCV2_HEADER_SIZE = 36;

constexpr int SCV2_BLOCK_SIZE = 16;
constexpr int SCV2_BLOCK_PIXELS = SCV2_BLOCK_SIZE * SCV2_BLOCK_SIZE;
constexpr int SCV2_CACHE_DEPTH = 9;

// Colour modes: what a symbol of the colour A, colour B and raw streams means.
constexpr int SCV2_MODE_MONO = 1;    // 4 bits: grey / 16. Only flat and two-colour blocks; DCT means FLAT.
constexpr int SCV2_MODE_PAL16 = 2;   // 4 bits: a palette entry. No DCT blocks.
constexpr int SCV2_MODE_GRAY = 3;    // 4 bits: grey / 16. DCT blocks carry luma only.
constexpr int SCV2_MODE_PAL256 = 4;  // 8 bits: a palette entry.
constexpr int SCV2_MODE_CODE12 = 5;  // 12 bits: a colour code.
constexpr int SCV2_MODE_RGB565 = 6;  // 16 bits: the top 5, 6 and 5 bits of red, green and blue.

// Block types. The other values below 16 leave the block's pixels alone and are never written.
constexpr uint8_t SCV2_BLOCK_FLAT = 0;        // One colour A symbol.
constexpr uint8_t SCV2_BLOCK_TWO_COLOR = 1;   // Colour A, colour B and a mask bit for each pixel; 1 is B.
constexpr uint8_t SCV2_BLOCK_RAW = 2;         // A raw symbol for each pixel.
constexpr uint8_t SCV2_BLOCK_DCT = 3;         // The next photo block of the DCT section.
constexpr uint8_t SCV2_BLOCK_COPY_LEFT = 5;   // The neighbour, as this frame has drawn it.
constexpr uint8_t SCV2_BLOCK_COPY_ABOVE = 6;  // Likewise.
constexpr uint8_t SCV2_BLOCK_CACHED = 16;     // Plus the number of the cache entry.

// Cache entry 0: the block shows what it showed in the frame before.
constexpr uint8_t BLOCK_UNCHANGED = SCV2_BLOCK_CACHED;

// The header as it is stored. The sections do not come in the order of their lengths.
struct CSCV2FrameHeader {
  std::array<char, 4> magic = SCV2_MAGIC;  // Readers look at neither this nor the version.
  uint8_t version = SCV2_VERSION;
  uint8_t delta = 0;  // 0 for a key frame.
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t colorMode = 0;
  uint8_t quality = 0;  // Of the DCT blocks.
  uint16_t paletteLength = 0;
  uint16_t blockMapLength = 0;
  uint16_t colorALength = 0;
  uint16_t colorBLength = 0;
  uint32_t maskLength = 0;
  uint32_t rawLength = 0;
  uint32_t dctLength = 0;
  uint32_t reserved = 0;
};
static_assert(sizeof(CSCV2FrameHeader) == SCV2_HEADER_SIZE);

// The largest frames that either side takes on. 64 Mi pixels hold two 8K screens; without a limit, a frame
// of a few hundred bytes could ask for 16 GB.
constexpr uint32_t SCV2_MAX_WIDTH = 32767;
constexpr uint32_t SCV2_MAX_HEIGHT = 65535;
constexpr uint32_t SCV2_MAX_PIXELS = 64 << 20;

constexpr bool IsCodableSize(uint32_t width, uint32_t height) {
  return width > 0 && width <= SCV2_MAX_WIDTH && height > 0 && height <= SCV2_MAX_HEIGHT &&
         width * height <= SCV2_MAX_PIXELS;
}

constexpr bool IsColorMode(int mode) { return mode >= SCV2_MODE_MONO && mode <= SCV2_MODE_RGB565; }
constexpr bool HasPalette(int mode) { return mode == SCV2_MODE_PAL16 || mode == SCV2_MODE_PAL256; }

constexpr int SymbolBits(int mode) {
  return mode == SCV2_MODE_RGB565 ? 16 : mode == SCV2_MODE_CODE12 ? 12 : mode == SCV2_MODE_PAL256 ? 8 : 4;
}
