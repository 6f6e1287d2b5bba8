#pragma once

#include <windows.h>

#include <mmreg.h>
#include <mmsystem.h>

#include <msacm.h>

#include <memory>
#include <optional>

#include "base/Bytes.h"
#include "recorder/capture/WaveFormat.h"

// Converts one run of sound, handed over in pieces of any size, with the audio compression manager.
//
// A driver converts each buffer by itself and loses what does not come out even: 960 samples at 11025 Hz are
// 696.6 at 8000 Hz, which clicks eleven times a second and adds up to 1.5 s in half an hour. So the driver is
// only given whole steps, after which both formats are on a block boundary; the rest waits for the next
// piece.
class CSoundConverter {
 public:
  // False when no driver can do it.
  bool Open(CWaveFormat from, CWaveFormat to);

  // The sound of the steps that `piece` completes, which may be none. Nothing when the driver fails.
  std::optional<Bytes> Convert(ByteSpan piece);

  // For 16-bit PCM input: what is still waiting, filled up to a step with silence.
  std::optional<Bytes> Finish();

 private:
  struct Closer {
    void operator()(HACMSTREAM stream) const { acmStreamClose(stream, 0); }
  };

  std::optional<Bytes> ConvertSteps(size_t steps);

  std::unique_ptr<std::remove_pointer_t<HACMSTREAM>, Closer> m_stream;
  size_t m_inputStep = 0;  // Bytes.
  size_t m_outputStep = 0;
  Bytes m_waiting;
};
