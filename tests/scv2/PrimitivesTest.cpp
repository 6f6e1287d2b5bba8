/*
 * Checks the codec's building blocks one at a time, from packing bits to the stored section of DCT
 * coefficients. Expected values are exact bytes and numbers, or come from a plainer calculation of
 * the same result, so the stored format is pinned as well as the round trip. The section test
 * relies on the bit order, the closing zero byte and the Huffman tie rule that earlier tests
 * establish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "scv2/CoeffCodec.h"
#include "scv2/Color.h"
#include "scv2/Deflater.h"
#include "tests/scv2/FrameParts.h"

namespace {

// Narrow symbols fill a byte from its top bit. At 12 bits two symbols share three bytes: 0xABC and
// 0x123 give 0xBC, then 0xA3 from the top digit of the first and the low digit of the second, then
// 0x12. At 16 bits the low byte comes first.
TEST(BitBuffer, PacksEachWidthAndClosesWithAZeroByte) {
  const struct {
    int bits;
    std::vector<uint32_t> symbols;
    Bytes stored;
  } cases[] = {
      {4, {}, {0}},
      {1, {1, 0, 1, 1, 0, 0, 0, 1, 1}, {0xB1, 0x80, 0}},
      {4, {1, 2, 3}, {0x12, 0x30, 0}},
      {8, {7, 255}, {7, 255, 0}},
      {12, {0xABC, 0x123}, {0xBC, 0xA3, 0x12, 0}},
      {12, {0xABC, 0x123, 0xDEF}, {0xBC, 0xA3, 0x12, 0xEF, 0xD0, 0}},
      {16, {0xF81F, 0x0102}, {0x1F, 0xF8, 0x02, 0x01, 0}},
  };
  // One buffer serves all cases in turn, so Init and Assign must leave nothing of the case before.
  CBitBuffer buffer;
  for (const auto& [bits, symbols, stored] : cases) {
    buffer.Init(CBitBuffer::SizeFor(symbols.size(), bits), bits);
    for (const uint32_t symbol : symbols) buffer.Write(symbol);
    EXPECT_EQ(Copied(buffer.GetData()), stored);

    buffer.Assign(stored, bits);
    for (const uint32_t symbol : symbols) EXPECT_EQ(buffer.Read(), symbol);
    for (int beyond = 0; beyond < 200; ++beyond) ASSERT_EQ(buffer.Read(), 0u);
  }
}

// A code is six bits of luma, then three bits each for the classes of Cb and Cr. For red, 76 / 4
// is 19, -43 falls in class 6 and 127 in class 3.
TEST(Color, CodesAndTheirColors) {
  EXPECT_EQ(ColorToCode(0xFFFFFF), 63 << 6);
  EXPECT_EQ(ColorToCode(0xFF0000), 19 << 6 | 6 << 3 | 3);  // Y 76, Cb -43, Cr 127
  EXPECT_EQ(CodeToColor(63 << 6), 0xFFFCFCFC);
  EXPECT_EQ(CodeToColor(19 << 6 | 6 << 3 | 3), Opaque(165, 41, 19));
  EXPECT_EQ(CodeToColor(4095), Opaque(162, 255, 138));
  // The magnitude picks class 0 to 3, with steps at 10, 24 and 49; a negative value adds 4.
  for (const auto& [chroma, expected] :
       {std::pair{9, 0}, {10, 1}, {23, 1}, {24, 2}, {48, 2}, {49, 3}, {-1, 4}, {-49, 7}})
    EXPECT_EQ(ChromaClass(chroma), expected) << chroma;
}

// Entry n of the descriptor counts the codes of n bits, and the list names their symbols, shortest
// code first. A lone symbol needs no bits, so its descriptor is {1} and its list is empty.
TEST(Huffman, TiesGoToTheLowerSlot) {
  const struct {
    CSymbolCounts counts;
    CHuffmanTableDesc descriptor;
    Bytes list;
    Bytes listCoded;
  } cases[] = {
      {{10, 1, 1, 2}, {0, 1, 1, 2}, {0, 3, 1, 2}, {0b0'10'110'11, 0b1'0000000, 0}},
      {{0, 3, 0, 0, 0, 3, 0, 0, 0, 3}, {0, 1, 2}, {9, 1, 5}, {0b0'10'11'000, 0}},
      // 0 and 1 merge into slot 0, which then beats 2 and 3 at equal weight.
      {{1, 1, 2, 2}, {0, 1, 1, 2}, {3, 2, 0, 1}, {0b0'10'110'11, 0b1'0000000, 0}},
      {{5}, {1}, {}, {0}},
  };
  for (const auto& [counts, descriptor, list, listCoded] : cases) {
    CHuffmanCoder coder;
    coder.BuildFromCounts(counts);
    EXPECT_EQ(coder.Descriptor(), descriptor);
    EXPECT_EQ(Copied(coder.SymbolList()), list);
    CBitBuffer bits;
    bits.Init(8, 1);
    for (const uint8_t symbol : list) coder.WriteSymbol(bits, symbol);
    EXPECT_EQ(Copied(bits.GetData()), listCoded);
  }
}

TEST(Huffman, OnlyTablesThatFillTheCodeSpaceLoad) {
  CHuffmanCoder coder;
  // Three codes of one bit are too many, a single code of two bits leaves gaps, and the fourth
  // table names two symbols for three codes.
  EXPECT_FALSE(coder.LoadTable({0, 3}, Bytes{1, 2, 3}));
  EXPECT_FALSE(coder.LoadTable({0, 0, 1}, Bytes{1}));
  EXPECT_FALSE(coder.LoadTable({}, {}));
  EXPECT_FALSE(coder.LoadTable({0, 1, 2}, Bytes{7, 3}));
  ASSERT_TRUE(coder.LoadTable({0, 1, 2}, Bytes{7, 3, 4}));
  // The shift puts the two bits at the top of the word. The code of 7 is the single bit 0, so the
  // 1 after it must not matter.
  for (const auto& [firstBits, symbol] : {std::pair{0b01, 7}, {0b10, 3}, {0b11, 4}})
    EXPECT_EQ(coder.ReadSymbol(static_cast<uint64_t>(firstBits) << 62).symbol, symbol);
}

TEST(Huffman, ATreeDeeperThanTheDescriptorIsFlattened) {
  for (const uint8_t symbols : {uint8_t{28}, uint8_t{29}, uint8_t{36}}) {
    CSymbolCounts counts{1, 2};
    // The counts run 1, 2, 4, 7, 12, so each merge takes in just one more symbol and the tree
    // becomes a chain: 28 symbols reach 27 bits, and 29 would need 28.
    for (int i = 2; i < symbols; ++i) counts[i] = counts[i - 1] + counts[i - 2] + 1;
    CHuffmanCoder writer, reader;
    writer.BuildFromCounts(counts);
    EXPECT_TRUE(symbols > 28 || writer.Descriptor()[27] == 2) << "a tree that just fits stays as it is";
    ASSERT_TRUE(reader.LoadTable(writer.Descriptor(), writer.SymbolList()));
    for (uint8_t symbol = 0; symbol < symbols; ++symbol) {
      CBitBuffer out, in;
      out.Init(8, 1);
      writer.WriteSymbol(out, symbol);
      in.Assign(out.GetData(), 1);
      EXPECT_EQ(reader.ReadSymbol(in.PeekBits()).symbol, symbol);
    }
  }
}

TEST(Dct, FlatBlocksHaveOnlyADc) {
  CDctBlock block;
  block.fill(255);
  ForwardDct8x8(block);
  // Samples go in without being centered on zero: 64 * 255 / 8 is 2040. On the way back 1024 / 8
  // is 128.
  EXPECT_EQ(block, CDctBlock{2040});
  block = {16 * 64};
  InverseDct8x8(block);
  EXPECT_EQ(std::count(block.begin(), block.end(), 128), DCT_COEFFICIENTS);
}

// The defining sum in floating point; place % 8 is the horizontal frequency and place / 8 the
// vertical one.
double ExactCoefficient(const CDctBlock& samples, int place) {
  const auto basis = [](int frequency, int at) {
    return frequency == 0 ? std::sqrt(0.125) : std::cos((2 * at + 1) * frequency * std::numbers::pi / 16) / 2;
  };
  double sum = 0;
  for (int i = 0; i < DCT_COEFFICIENTS; ++i)
    sum += samples[i] * basis(place % 8, i % 8) * basis(place / 8, i / 8);
  return sum;
}

TEST(Dct, TheVectorFormsGiveThePlainFormsResults) {
  std::mt19937 random(1);
  for (int round = 0; round < 3000; ++round) {
    CDctBlock samples;
    // Odd rounds draw from 0 to 255, even rounds only the two extremes.
    for (int16_t& sample : samples)
      sample = static_cast<int16_t>(round % 2 ? random() % 256 : random() % 2 * 255);
    CDctBlock plain = samples, vector = samples;
    ForwardDct8x8Plain(plain);
    ForwardDct8x8(vector);
    ASSERT_EQ(vector, plain);
    ASSERT_NEAR(plain[round % 64], ExactCoefficient(samples, round % 64), 1);

    // The shift sweeps from the whole 16-bit range down to -16..15, so both forms must also agree
    // on values far beyond real coefficients.
    for (int16_t& coefficient : plain)
      coefficient = static_cast<int16_t>(static_cast<int16_t>(random()) >> round % 12);
    vector = plain;
    InverseDct8x8Plain(plain);
    InverseDct8x8(vector);
    ASSERT_EQ(vector, plain);
  }
}

// Quality 1 takes the table's values times 5, capped at 255: 11 gives 55, and 61 would give 305.
// The first step stays 16, and -5 and 200 act as 1 and 92.
TEST(QuantTables, TheJpegTablesAreReadInZigZagOrder) {
  const struct {
    int quality;
    std::vector<int> firstSteps;
  } cases[] = {{30, {16, 1, 1, 2, 4, 6, 8, 10}},
               {1, {16, 55, 50, 80, 120, 200, 255, 255}},
               {-5, {16, 55, 50, 80, 120, 200, 255, 255}},
               {92, {16, 1, 1, 1, 1, 1, 1, 1}},
               {200, {16, 1, 1, 1, 1, 1, 1, 1}}};
  for (const auto& [quality, firstSteps] : cases) {
    CQuantTables tables;
    tables.SetQuality(quality);
    std::vector<int> steps;
    for (const int place : {0, 1, 8, 16, 9, 2, 3, 10}) steps.push_back(tables.Steps(EComponent::LUMA)[place]);
    EXPECT_EQ(steps, firstSteps) << quality;
  }
}

TEST(QuantTables, MultiplyingByReciprocalsDividesExactly) {
  CQuantTables tables;
  for (int quality = 1; quality <= 92; ++quality) {
    tables.SetQuality(quality);
    const CDctBlock& steps = tables.Steps(EComponent::LUMA);
    for (int16_t value = -1024; value <= 2040; ++value) {
      CDctBlock block, expected;
      block.fill(value);
      tables.Quantize(block, EComponent::LUMA);
      // The first coefficient is cut toward zero, the others are rounded: at step 55, 28 gives (28
      // + 27) / 55 = 1 and 27 gives 0.
      for (int i = 0; i < DCT_COEFFICIENTS; ++i)
        expected[i] =
            static_cast<int16_t>((value + (i == 0 ? 0 : (value < 0 ? -steps[i] : steps[i]) / 2)) / steps[i]);
      ASSERT_EQ(block, expected) << quality << " " << value;
    }
  }
}

TEST(CoeffCodec, WritesRunsSizesAndSigns) {
  CDctBlock block{77, 3};
  // Places 2 to 62 are 61 zeros: 0xF0 takes 15 of them four times, and 0x11 carries the last one
  // along with the -1.
  block[63] = -1;
  CCoeffCodec codec;
  codec.Reset();
  codec.EncodeBlock(block, EComponent::LUMA);
  codec.EncodeBlock({64}, EComponent::CHROMA);
  CDeflater deflater(ESCV2Effort::FAST);
  Bytes section;
  codec.EncodeSection(deflater, section);

  CByteReader in(section);
  const auto header = in.Struct<CSCV2DctHeader>();
  EXPECT_EQ(Unzipped(in.Take(header.dcLength[0])), Bytes{77});
  EXPECT_EQ(Unzipped(in.Take(header.dcLength[1])), Bytes{64});
  EXPECT_EQ(header.descriptor[0], (CHuffmanTableDesc{0, 1, 1, 2}));
  EXPECT_EQ(header.descriptor[1], CHuffmanTableDesc{1});
  EXPECT_EQ(Copied(in.Take(4)), (Bytes{0xF0, 0x11, 0x00, 0x02}));
  // 0x02 and the bits of 3; 15 zeros four times; 0x11 and the bit of -1; the end.
  EXPECT_EQ(Copied(in.Take(header.acLength[0])), (Bytes{0b111'01'000, 0b0'10'1'110'0, 0}));
  // Chroma has only the end symbol, which as a lone symbol takes no bits.
  EXPECT_EQ(Copied(in.Take(header.acLength[1])), Bytes{0});
  EXPECT_EQ(in.Remaining(), 0u);

  ASSERT_TRUE(codec.DecodeSection(section));
  CDctBlock read;
  codec.DecodeBlock(read, EComponent::LUMA);
  EXPECT_EQ(read, block);
  // The luma values are still in the block, so decoding must also write the zeros.
  codec.DecodeBlock(read, EComponent::CHROMA);
  EXPECT_EQ(read, CDctBlock{64});
}

TEST(CoeffCodec, EveryValueComesBackFromEveryPosition) {
  std::vector<CDctBlock> blocks;
  // The place moves on with each value, from 1 to 63 and round again, and the DC stays 0.
  for (int16_t value = -1023; value <= 1023; ++value) blocks.emplace_back()[1 + (value + 1023) % 63] = value;
  blocks.emplace_back().fill(1);
  blocks.emplace_back().fill(255);
  CCoeffCodec codec;
  codec.Reset();
  for (const CDctBlock& block : blocks) codec.EncodeBlock(block, EComponent::LUMA);
  CDeflater deflater(ESCV2Effort::SMALL);
  Bytes section;
  codec.EncodeSection(deflater, section);

  ASSERT_TRUE(codec.DecodeSection(section));
  EXPECT_FALSE(codec.HasChroma());
  for (const CDctBlock& block : blocks) {
    CDctBlock read;
    codec.DecodeBlock(read, EComponent::LUMA);
    ASSERT_EQ(read, block);
  }
}

}  // namespace
