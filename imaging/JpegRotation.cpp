/*
 * Turns a JPEG file by quarter turns with libjpeg, from one byte buffer into another. RotateJpeg
 * runs a CRotation within a CJpegSession, which opens the reader and the writer. CRotation has the
 * markers saved, reads the header and then takes one of two ways: it rearranges the blocks of DCT
 * coefficients, or it decodes the samples, turns them and compresses them anew. CTurn describes
 * the turn for blocks, coefficients and samples alike, and both ways share DescribeTarget and
 * CopyMarkers.
 */
#include "imaging/JpegRotation.h"

#include <algorithm>
#include <string_view>

#include "base/Geometry.h"
#include "imaging/formats/JpegSession.h"

namespace {

constexpr int APPLICATION_MARKERS = 16;
constexpr unsigned WHOLE_MARKER = 0xFFFF;
constexpr std::string_view JFIF_NAME("JFIF\0", 5);
constexpr std::string_view EXIF_NAME("Exif\0\0", 6);

// A turn as mirrorings of the source, followed by an exchange of the axes.
struct CTurn {
  // Valid for 1 to 3 quarters. One mirrors y and transposes, two mirror both axes, three mirror x
  // and transpose.
  explicit CTurn(int quarters)
      : mirrorsX(quarters >= 2), mirrorsY(quarters <= 2), transposes(quarters != 2) {}

  CPoint Transposed(CPoint p) const { return transposes ? CPoint{p.y, p.x} : p; }
  CSize Transposed(CSize size) const { return transposes ? CSize{size.cy, size.cx} : size; }

  // Which cell of a source grid lands on `target`.
  CPoint SourceOf(CPoint target, CSize source) const {
    // `source` is the size before the turn. With 4 by 3 cells and one quarter, target (0, 0) comes
    // from (0, 2), the bottom left, and target (2, 0) from (0, 0).
    const CPoint p = Transposed(target);
    return {mirrorsX ? source.cx - 1 - p.x : p.x, mirrorsY ? source.cy - 1 - p.y : p.y};
  }

  bool mirrorsX;
  bool mirrorsY;
  bool transposes;
};

// Exif data is a TIFF directory of 12-byte entries, followed by the offset of the next one. All offsets count
// from the start, so the later entries can simply move up.
void RemoveOrientation(std::span<uint8_t> tiff) {
  constexpr uint32_t ORIENTATION_TAG = 0x0112;
  constexpr size_t HEADER_SIZE = 8;
  constexpr size_t ENTRY_SIZE = 12;
  if (tiff.size() < HEADER_SIZE) return;
  const bool isBigEndian = tiff[0] == 'M';
  const auto number = [&](size_t offset, size_t size) {
    uint32_t value = 0;
    // The most significant byte is taken first: it lies at the lowest offset in big-endian data
    // and at the highest in little-endian data.
    for (size_t i = 0; i < size; ++i) value = value << 8 | tiff[offset + (isBigEndian ? i : size - 1 - i)];
    return value;
  };
  const size_t directory = number(4, 4);
  // Leaves room for the two bytes of the entry count. The size is at least 8 here, so the
  // subtraction cannot wrap.
  if (directory > tiff.size() - 2) return;
  const uint32_t count = number(directory, 2);
  const size_t end = directory + 2 + count * ENTRY_SIZE + 4;
  if (end > tiff.size()) return;

  for (size_t entry = directory + 2; entry + ENTRY_SIZE < end; entry += ENTRY_SIZE) {
    if (number(entry, 2) != ORIENTATION_TAG) continue;
    // Moves the later entries and the next directory's offset up by one entry and clears the 12
    // bytes left over. With 3 entries and the tag in the second, bytes 26 to 41 of the directory
    // move to 14, and 30 to 41 become 0. Nothing beyond the directory moves, so offsets into the
    // data stay right and the marker keeps its length.
    std::fill_n(std::copy(tiff.data() + entry + ENTRY_SIZE, tiff.data() + end, &tiff[entry]), ENTRY_SIZE, 0);
    // The low byte of the count comes second in big-endian data and first in little-endian data.
    tiff[directory + isBigEndian] = static_cast<uint8_t>(count - 1);
    tiff[directory + !isBigEndian] = static_cast<uint8_t>((count - 1) >> 8);
    return;
  }
}

// All its memory comes from the reader's pool, so a long jump may leave it at any point.
class CRotation {
 public:
  CRotation(const CJpegSession& session, jpeg_decompress_struct& in, jpeg_compress_struct& out, CTurn turn)
      : m_session(session), m_in(in), m_out(out), m_pool(reinterpret_cast<j_common_ptr>(&in)), m_turn(turn) {}

  bool Run(int maxSide) {
    // Saving has to be requested before the header is read, because libjpeg passes these markers
    // while it looks for the first scan.
    jpeg_save_markers(&m_in, JPEG_COM, WHOLE_MARKER);
    for (int i = 0; i < APPLICATION_MARKERS; ++i) jpeg_save_markers(&m_in, JPEG_APP0 + i, WHOLE_MARKER);
    jpeg_read_header(&m_in, TRUE);
    if (std::max(SourceSize().cx, SourceSize().cy) > maxSide) return false;
    MovesWholeBlocksOnly() ? TurnCoefficients() : TurnSamples();
    // Either way has read the whole source by now, so the session can tell whether the picture was
    // complete.
    if (!m_session.HasWholePicture()) return false;
    // The writer must finish first. After jpeg_write_coefficients, it is this call that reads the
    // turned blocks, and they lie in the reader's image pool, which jpeg_finish_decompress
    // releases.
    jpeg_finish_compress(&m_out);
    jpeg_finish_decompress(&m_in);
    return true;
  }

 private:
  CSize SourceSize() const {
    return {static_cast<int>(m_in.image_width), static_cast<int>(m_in.image_height)};
  }

  // Only a mirrored axis must consist of whole units, since its partial blocks would come to lie
  // at the start. With a sampling factor of 2 a unit is 16 pixels: a 1000 by 800 picture turned
  // once mirrors its height, 800 = 50 * 16, and moves blocks; turned three times it mirrors its
  // width, 1000 % 16 = 8, and is compressed again.
  bool MovesWholeBlocksOnly() const {
    return !(m_turn.mirrorsX && m_in.image_width % (m_in.max_h_samp_factor * DCTSIZE)) &&
           !(m_turn.mirrorsY && m_in.image_height % (m_in.max_v_samp_factor * DCTSIZE));
  }

  void DescribeTarget() {
    // Has to come first, as it resets the writer to defaults before it takes over the source's
    // settings.
    jpeg_copy_critical_parameters(&m_in, &m_out);
    m_out.optimize_coding = TRUE;
    m_out.write_JFIF_header = m_in.saw_JFIF_marker;
    m_out.write_Adobe_marker = FALSE;  // The source's own is copied.
    if (m_in.progressive_mode) jpeg_simple_progression(&m_out);
    if (!m_turn.transposes) return;

    std::swap(m_out.image_width, m_out.image_height);
    std::swap(m_out.X_density, m_out.Y_density);
    for (jpeg_component_info& component : std::span(m_out.comp_info, m_out.num_components))
      std::swap(component.h_samp_factor, component.v_samp_factor);
    // A transposed coefficient needs the divisor of its old place. The loop runs over tables, not
    // components, so a table shared by several components is transposed just once.
    for (JQUANT_TBL* table : m_out.quant_tbl_ptrs) {
      for (int v = 0; table && v < DCTSIZE; ++v) {
        for (int u = 0; u < v; ++u)
          std::swap(table->quantval[v * DCTSIZE + u], table->quantval[u * DCTSIZE + v]);
      }
    }
  }

  void CopyMarkers() {
    for (jpeg_saved_marker_ptr marker = m_in.marker_list; marker; marker = marker->next) {
      const std::span data(marker->data, marker->data_length);
      const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
      // The writer makes its own JFIF marker, with the density exchanged if need be; a copy would
      // be a second one.
      if (marker->marker == JPEG_APP0 && text.starts_with(JFIF_NAME)) continue;
      if (marker->marker == JPEG_APP0 + 1 && text.starts_with(EXIF_NAME))
        RemoveOrientation(data.subspan(EXIF_NAME.size()));
      jpeg_write_marker(&m_out, marker->marker, marker->data, marker->data_length);
    }
  }

  // The blocks of a component, with those that only fill up its last units.
  static CSize GridOf(const jpeg_component_info& component) {
    // Rounds up to whole units: 5 blocks with a factor of 2 become 6. libjpeg sizes the reader's
    // coefficient arrays the same way, so these positions exist there.
    const auto padded = [](int count, int unit) { return (count + unit - 1) / unit * unit; };
    return {padded(component.width_in_blocks, component.h_samp_factor),
            padded(component.height_in_blocks, component.v_samp_factor)};
  }

  JBLOCK& BlockAt(jvirt_barray_ptr grid, CPoint position, bool forWriting) {
    return m_in.mem->access_virt_barray(m_pool, grid, position.y, 1, forWriting)[0][position.x];
  }

  // Mirroring a block negates its odd frequencies along that axis.
  void TurnBlock(const JBLOCK& source, JBLOCK& target) const {
    for (int i = 0; i < DCTSIZE2; ++i) {
      const CPoint from = m_turn.Transposed(CPoint{i % DCTSIZE, i / DCTSIZE});
      // Two negations cancel out. In a half turn the coefficient at (1, 1) keeps its sign and the
      // one at (1, 0) changes it. In a single quarter turn, target index 1 takes source index 8,
      // negated because its y is odd.
      const bool negate = (m_turn.mirrorsX && from.x % 2) != (m_turn.mirrorsY && from.y % 2);
      const JCOEF value = source[from.y * DCTSIZE + from.x];
      target[i] = static_cast<JCOEF>(negate ? -value : value);
    }
  }

  void TurnCoefficients() {
    // The arrays must be requested before jpeg_read_coefficients, which allocates what has been
    // requested so far. They need no clearing, as each block is written below.
    for (int c = 0; c < m_in.num_components; ++c) {
      const CSize size = m_turn.Transposed(GridOf(m_in.comp_info[c]));
      m_targets[c] =
          m_in.mem->request_virt_barray(m_pool, JPOOL_IMAGE, FALSE, size.cx, size.cy, MAX_SAMP_FACTOR);
    }
    const jvirt_barray_ptr* const sources = jpeg_read_coefficients(&m_in);
    for (int c = 0; c < m_in.num_components; ++c) {
      const CSize grid = GridOf(m_in.comp_info[c]);
      const CSize size = m_turn.Transposed(grid);
      for (CPoint p; p.y < size.cy; ++p.y) {
        for (p.x = 0; p.x < size.cx; ++p.x)
          TurnBlock(BlockAt(sources[c], m_turn.SourceOf(p, grid), false), BlockAt(m_targets[c], p, true));
      }
    }
    DescribeTarget();
    jpeg_write_coefficients(&m_out, m_targets);
    CopyMarkers();
  }

  // The reader takes any quantisation value, but the writer divides by them.
  void KeepDivisorsInRange() {
    for (JQUANT_TBL* table : m_out.quant_tbl_ptrs) {
      if (!table) continue;
      // A divisor of 0 becomes 1. Values above 255 would need 16-bit tables, which baseline JPEG
      // does not allow.
      for (UINT16& divisor : table->quantval) divisor = std::clamp<UINT16>(divisor, 1, UINT8_MAX);
    }
  }

  void TurnSamples() {
    const CSize source = SourceSize();
    const CSize target = m_turn.Transposed(source);
    const int channels = m_in.num_components;
    // No colour conversion: the samples stay in the file's own colour space, which DescribeTarget
    // also sets as the writer's input.
    m_in.out_color_space = m_in.jpeg_color_space;
    // The whole source is held at once, since after a quarter turn one target row takes a sample
    // from every source row.
    const JSAMPARRAY rows = m_in.mem->alloc_sarray(m_pool, JPOOL_IMAGE, source.cx * channels, source.cy);
    const JSAMPARRAY turned = m_in.mem->alloc_sarray(m_pool, JPOOL_IMAGE, target.cx * channels, 1);
    jpeg_start_decompress(&m_in);
    for (int y = 0; y < source.cy; ++y) jpeg_read_scanlines(&m_in, &rows[y], 1);

    DescribeTarget();
    KeepDivisorsInRange();
    jpeg_start_compress(&m_out, TRUE);
    // Markers have to be written after the start and before the first row.
    CopyMarkers();
    for (int y = 0; y < target.cy; ++y) {
      for (int x = 0; x < target.cx; ++x) {
        const CPoint from = m_turn.SourceOf({x, y}, source);
        std::copy_n(&rows[from.y][from.x * channels], channels, &turned[0][x * channels]);
      }
      jpeg_write_scanlines(&m_out, turned, 1);
    }
  }

  const CJpegSession& m_session;
  jpeg_decompress_struct& m_in;
  jpeg_compress_struct& m_out;
  const j_common_ptr m_pool;
  const CTurn m_turn;
  // A member rather than a local, because libjpeg keeps the pointer to this array until
  // jpeg_finish_compress in Run.
  jvirt_barray_ptr m_targets[MAX_COMPONENTS]{};
};

}  // namespace

std::optional<Bytes> RotateJpeg(ByteSpan file, int quarterTurns, int maxSide) {
  // CTurn does not check its argument: it would treat 0 like 1, and 4 like 3.
  if (quarterTurns < 1 || quarterTurns > 3) return std::nullopt;
  // Declared before the session and so destroyed after it, as the session's writer refers to it.
  Bytes turned;
  CJpegSession session;
  const bool ok = session.Run([&] {
    return CRotation(session, session.OpenReader(file), session.OpenWriter(turned), CTurn(quarterTurns))
        .Run(maxSide);
  });
  return ok ? std::optional(std::move(turned)) : std::nullopt;
}
