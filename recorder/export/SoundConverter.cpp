#include "recorder/export/SoundConverter.h"

#include <numeric>

namespace {

// A resampler may give a sample more or less than its share; a missing GSM block is far beyond this.
constexpr size_t ROUNDING_BYTES = 2;

uint32_t SamplesPerBlock(const WAVEFORMATEX& format) {
  return format.wFormatTag == WAVE_FORMAT_GSM610 ? GSM_BLOCK_SAMPLES : 1;
}

}  // namespace

bool CSoundConverter::Open(CWaveFormat from, CWaveFormat to) {
  WAVEFORMATEX* input = from.Get();
  WAVEFORMATEX* output = to.Get();
  HACMSTREAM stream = nullptr;
  if (input->nSamplesPerSec == 0 || acmStreamOpen(&stream, nullptr, input, output, nullptr, 0, 0, 0) != 0)
    return false;
  m_stream.reset(stream);
  m_waiting.clear();

  // The fewest blocks of each format that last equally long.
  const uint32_t inputBlocks = input->nSamplesPerSec * SamplesPerBlock(*output);
  const uint32_t outputBlocks = output->nSamplesPerSec * SamplesPerBlock(*input);
  const uint32_t divisor = std::gcd(inputBlocks, outputBlocks);
  m_inputStep = inputBlocks / divisor * input->nBlockAlign;
  m_outputStep = outputBlocks / divisor * output->nBlockAlign;
  return true;
}

std::optional<Bytes> CSoundConverter::Convert(ByteSpan piece) {
  if (!m_stream) return std::nullopt;
  m_waiting.insert(m_waiting.end(), piece.begin(), piece.end());
  const size_t steps = m_waiting.size() / m_inputStep;
  if (steps == 0) return Bytes();

  std::optional<Bytes> output = ConvertSteps(steps);
  m_waiting.erase(m_waiting.begin(), m_waiting.begin() + steps * m_inputStep);
  return output;
}

std::optional<Bytes> CSoundConverter::Finish() {
  return Convert(Bytes(m_waiting.empty() ? 0 : m_inputStep - m_waiting.size()));
}

std::optional<Bytes> CSoundConverter::ConvertSteps(size_t steps) {
  const size_t expected = steps * m_outputStep;
  Bytes output(expected + ROUNDING_BYTES);
  ACMSTREAMHEADER header{};
  header.cbStruct = sizeof header;
  header.pbSrc = m_waiting.data();
  header.cbSrcLength = static_cast<DWORD>(steps * m_inputStep);
  header.pbDst = output.data();
  header.cbDstLength = static_cast<DWORD>(output.size());
  if (acmStreamPrepareHeader(m_stream.get(), &header, 0) != 0) return std::nullopt;
  const bool isConverted = acmStreamConvert(m_stream.get(), &header, 0) == 0;
  const size_t produced = header.cbDstLengthUsed;
  acmStreamUnprepareHeader(m_stream.get(), &header, 0);
  if (!isConverted || produced == 0 || produced + ROUNDING_BYTES < expected) return std::nullopt;

  output.resize(produced);
  output.resize(expected, uint8_t{output.back()});
  return output;
}
