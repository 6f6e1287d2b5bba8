/*
 * Reads the first frame of a GIF file and writes files of one frame, with giflib doing the coding
 * and reaching the bytes through OnRead and OnWrite. When reading, DecodeGif walks the records and
 * keeps the transparent index from the extensions until ReadFrame needs it. When writing, the
 * pixels become a CIndexedImage, exactly if the colours fit and by Quantize if not, and Write
 * passes it on.
 */
#include <gif_lib.h>

#include <bit>
#include <memory>
#include <unordered_map>

#include "imaging/formats/Formats.h"
#include "imaging/formats/Raster.h"

namespace {

using GifFile = std::unique_ptr<GifFileType, void (*)(GifFileType*)>;

constexpr int MOST_COLORS = 256;
constexpr CPixel CLEAR(0, 0, 0, 0);

struct CPass {
  int firstRow;
  int step;
};
constexpr CPass ALL_ROWS[] = {{0, 1}};
// The order in which interlaced rows are stored. A frame of 10 rows comes as 0, 8, then 4, then 2,
// 6, then 1, 3, 5, 7, 9.
constexpr CPass INTERLACED_ROWS[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

int OnRead(GifFileType* gif, GifByteType* data, int size) {
  const ByteSpan bytes = static_cast<CByteReader*>(gif->UserData)->Take(size);
  std::copy(bytes.begin(), bytes.end(), data);
  // giflib takes a count smaller than it asked for as a failed read.
  return static_cast<int>(bytes.size());
}

struct COutput {
  Bytes& file;
  bool ok = true;
};

int OnWrite(GifFileType* gif, const GifByteType* data, int size) {
  COutput& out = *static_cast<COutput*>(gif->UserData);
  // Once an append has failed, `ok` stays false and nothing more is added, so the data cannot
  // continue after a gap.
  out.ok = out.ok && TryAppend(out.file, {data, static_cast<size_t>(size)});
  return out.ok ? size : 0;
}

bool ReadExtension(GifFileType* gif, GraphicsControlBlock& control) {
  int code = 0;
  GifByteType* block = nullptr;
  if (!DGifGetExtension(gif, &code, &block)) return false;
  // The first byte of a block is its length, and the data follows.
  if (code == GRAPHICS_EXT_FUNC_CODE && block && !DGifExtensionToGCB(block[0], block + 1, &control))
    return false;
  // The remaining blocks must be read even though they are not used, or the next record would be
  // looked for in the middle of this one.
  while (block) {
    if (!DGifGetExtensionNext(gif, &block)) return false;
  }
  return true;
}

// The frame lies on the file's screen, which is transparent elsewhere and grows to hold it.
bool ReadFrame(GifFileType* gif, int transparentIndex, CFileImage& picture) {
  if (!DGifGetImageHeader(gif)) return false;
  const GifImageDesc& frame = gif->Image;
  // A frame's own colour map goes before the one shared by the file.
  const ColorMapObject* const map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (!map || frame.Width < 1 || frame.Height < 1) return false;
  // On a screen 10 wide, a frame of width 5 at left 8 makes the picture 13 wide.
  if (!picture.Create(std::max(gif->SWidth, frame.Left + frame.Width),
                      std::max(gif->SHeight, frame.Top + frame.Height)))
    return false;
  std::fill(picture.image.Pixels().begin(), picture.image.Pixels().end(), CLEAR);

  CPalette palette;
  for (int i = 0; i < map->ColorCount; ++i)
    palette[i] = {map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 255};
  // The entry keeps its colour and loses only its alpha.
  if (transparentIndex != NO_TRANSPARENT_COLOR) palette[transparentIndex].alpha = 0;

  Bytes indices(frame.Width);
  for (const CPass pass : frame.Interlace ? std::span<const CPass>(INTERLACED_ROWS) : ALL_ROWS) {
    for (int y = pass.firstRow; y < frame.Height; y += pass.step) {
      // Lines arrive in stored order, and `y` says where each belongs.
      if (!DGifGetLine(gif, indices.data(), frame.Width)) return false;
      CPixel* out = picture.image.Row(frame.Top + y) + frame.Left;
      for (const uint8_t index : indices) *out++ = palette[index];
    }
  }
  return true;
}

struct CIndexedImage {
  GifColorType colors[MOST_COLORS]{};
  Bytes indices;
};

// False when there are too many colours to keep them all.
bool IndexExactly(std::span<const CPixel> pixels, CIndexedImage& indexed) {
  std::unordered_map<uint32_t, uint8_t> known;
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Alpha is dropped first, so that pixels differing only in alpha share one entry.
    const CPixel pixel = pixels[i].Opaque();
    // The size is taken before the insertion, so new colours get 0, 1, 2 and so on, while a known
    // colour keeps its index. The 257th would wrap to 0, but the check below returns before it
    // overwrites anything.
    const uint8_t index =
        known.try_emplace(std::bit_cast<uint32_t>(pixel), static_cast<uint8_t>(known.size())).first->second;
    if (known.size() > MOST_COLORS) return false;
    indexed.colors[index] = {pixel.red, pixel.green, pixel.blue};
    indexed.indices[i] = index;
  }
  return true;
}

bool Quantize(const CQxImage& image, CIndexedImage& indexed) {
  const auto plane = [&image](uint8_t CPixel::*channel) {
    Bytes values;
    for (const CPixel pixel : image.Pixels()) values.push_back(pixel.*channel);
    return values;
  };
  int count = MOST_COLORS;
  // The temporary planes live until the end of this whole expression, so their pointers hold
  // during the call. Whatever IndexExactly left in `indexed` is overwritten.
  return GifQuantizeBuffer(image.Width(), image.Height(), &count, plane(&CPixel::red).data(),
                           plane(&CPixel::green).data(), plane(&CPixel::blue).data(), indexed.indices.data(),
                           indexed.colors);
}

bool Write(CSize size, CIndexedImage& indexed, COutput& out) {
  const GifFile gif(EGifOpen(&out, OnWrite, nullptr),
                    [](GifFileType* file) { EGifCloseFile(file, nullptr); });
  const ColorMapObject map{MOST_COLORS, 8, false, indexed.colors};
  // The colours go with the screen; the frame passes no map and so uses them.
  return gif && EGifPutScreenDesc(gif.get(), size.cx, size.cy, map.BitsPerPixel, 0, &map) &&
         EGifPutImageDesc(gif.get(), 0, 0, size.cx, size.cy, false, nullptr) &&
         EGifPutLine(gif.get(), indexed.indices.data(), size.cx * size.cy);
}

}  // namespace

bool DecodeGif(ByteSpan file, CFileImage& picture) {
  CByteReader in(file);
  const GifFile gif(DGifOpen(&in, OnRead, nullptr), [](GifFileType* open) { DGifCloseFile(open, nullptr); });
  GraphicsControlBlock control{};
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  for (GifRecordType record; gif && DGifGetRecordType(gif.get(), &record);) {
    // Returning here ends at the first frame, so later ones are not read.
    if (record == IMAGE_DESC_RECORD_TYPE) return ReadFrame(gif.get(), control.TransparentColor, picture);
    if (record != EXTENSION_RECORD_TYPE || !ReadExtension(gif.get(), control)) break;
  }
  return false;
}

bool EncodeGif(const CFileImage& picture, Bytes& file) {
  const CQxImage& image = picture.image;
  // GIF stores its sides in 16 bits.
  if (image.Width() > UINT16_MAX || image.Height() > UINT16_MAX) return false;
  CIndexedImage indexed{.indices = Bytes(image.Pixels().size())};
  COutput out{file};
  // Closing the file at the end of Write still sends bytes through OnWrite, so `ok` is looked at
  // only after Write has returned.
  return (IndexExactly(image.Pixels(), indexed) || Quantize(image, indexed)) &&
         Write(image.Size(), indexed, out) && out.ok;
}
