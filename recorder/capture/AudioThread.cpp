/*
 * Runs the microphone on a thread of its own and passes each filled buffer to the record stream,
 * the sound output or a narration take. The UI thread starts it and posts commands; these and the
 * device's buffer messages both arrive in OnThreadMessage. SetMode starts or stops the device, and
 * OnBufferDone chooses the destination by m_mode. StopAndWait brings a finished take back to the
 * UI thread.
 */
#include "recorder/capture/AudioThread.h"

#include <algorithm>

#include "recorder/capture/Global.h"
#include "recorder/capture/OutputStream.h"
#include "recorder/capture/RecordStream.h"
#include "recorder/capture/WaveFormat.h"

namespace {

constexpr int BUFFER_COUNT = 4;  // All but the one being worked on are with the device.
constexpr unsigned BUFFERS_PER_LEVEL = 4;

}  // namespace

bool CAudioThread::CreateThread() {
  // A running thread keeps its format, since it reads m_format without a lock.
  if (IsRunning()) return true;
  m_format = theGlobal.sound.gsm ? CSoundFormat{.gsm = true, .sampleRate = SAMPLE_RATE_8000} : CSoundFormat{};
  return CWinThread::CreateThread();
}

bool CAudioThread::OpenDevice(const CSoundFormat& format) {
  if (IsDeviceOpen() && m_format == format) return true;
  // The old thread must be gone before m_format changes. The new one opens the device in
  // InitInstance, so success is known only after the wait in IsDeviceOpen.
  EndThread();
  m_format = format;
  return CWinThread::CreateThread() && IsDeviceOpen();
}

bool CAudioThread::IsDeviceOpen() {
  WaitUntilHandled();
  return IsRunning();
}

void CAudioThread::StopAndWait() {
  PostCommand(AUDIO_CMD_STOP);
  WaitUntilHandled();

  Bytes& narration = theGlobal.narration;
  // A chunk's offset counts from the start of its own take. With 5000 bytes of narration already
  // there, 1200 becomes 6200, so this must come before the take's bytes are appended. The exchange
  // leaves nothing for a second call to add.
  for (CRedubChunk chunk : std::exchange(m_takeChunks, {})) {
    chunk.offset += static_cast<int>(narration.size());
    theGlobal.narrationChunks.push_back(chunk);
  }
  if (const Bytes take = std::exchange(m_takeBytes, {}); !take.empty())
    narration.insert(narration.end(), take.begin(), take.end());
}

bool CAudioThread::InitInstance() {
  // The buffers last a quarter of a second, however hard the encoder works.
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
  HWAVEIN device;
  // CALLBACK_THREAD makes the device post MM_WIM_DATA to this thread for every filled buffer.
  if (waveInOpen(&device, WAVE_MAPPER, CWaveFormat::Of(m_format).Get(), GetCurrentThreadId(), 0,
                 CALLBACK_THREAD) != MMSYSERR_NOERROR)
    return false;
  m_device = device;
  return true;
}

void CAudioThread::OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_AUDIO_COMMAND) OnAudioCommand(wParam);
  if (message == MM_WIM_DATA) OnBufferDone(reinterpret_cast<const WAVEHDR*>(lParam));
}

void CAudioThread::ExitInstance() {
  // The buffers have to be back from the device before it can be closed.
  SetMode(AUDIO_MODE_IDLE);
  CloseDevice();
}

void CAudioThread::OnAudioCommand(WPARAM command) {
  switch (command) {
    case AUDIO_CMD_RECORD:
      return SetMode(AUDIO_MODE_RECORD);
    case AUDIO_CMD_STOP:
      return SetMode(AUDIO_MODE_IDLE);
    case AUDIO_CMD_MONITOR:
      return SetMode(AUDIO_MODE_MONITOR);
    case AUDIO_CMD_REDUB:
      return SetMode(AUDIO_MODE_REDUB);
  }
}

void CAudioThread::SetMode(AudioMode mode) {
  m_mode = mode;
  // A start that fails halfway is undone by StopCapture, which also releases the buffers already
  // prepared.
  if (mode == AUDIO_MODE_IDLE || !StartCapture()) StopCapture();
}

bool CAudioThread::StartCapture() {
  // Buffers exist only while the device runs, so a change from one active mode to another does not
  // interrupt it.
  if (!m_buffers.empty()) return true;
  // A device returns whole GSM blocks only.
  const size_t size = m_format.gsm ? AUDIO_BLOCK_SIZE / GSM_BLOCK_BYTES * GSM_BLOCK_BYTES : AUDIO_BLOCK_SIZE;
  for (int i = 0; i < BUFFER_COUNT; ++i) {
    WAVEHDR& header = m_buffers.emplace_back(Bytes(size)).header;
    if (waveInPrepareHeader(m_device, &header, sizeof header) != MMSYSERR_NOERROR) return false;
  }
  // Three of the four are queued. The spare one takes the place of the first to come back.
  for (int i = 0; i < BUFFER_COUNT - 1; ++i)
    if (!QueueFreeBuffer()) return false;
  return waveInStart(m_device) == MMSYSERR_NOERROR;
}

void CAudioThread::StopCapture() {
  if (m_buffers.empty()) return;
  waveInStop(m_device);
  // The reset makes the device give up all its buffers; only then may they be unprepared and their
  // memory freed.
  waveInReset(m_device);
  for (CAudioBlock& block : m_buffers) waveInUnprepareHeader(m_device, &block.header, sizeof block.header);
  m_buffers.clear();
}

void CAudioThread::CloseDevice() {
  if (m_device) waveInClose(std::exchange(m_device, nullptr));
}

bool CAudioThread::QueueFreeBuffer() {
  const auto block =
      std::find_if(m_buffers.begin(), m_buffers.end(), [](auto& each) { return !each.queued; });
  if (block == m_buffers.end()) return false;
  block->queued = waveInAddBuffer(m_device, &block->header, sizeof block->header) == MMSYSERR_NOERROR;
  return block->queued;
}

void CAudioThread::OnBufferDone(const WAVEHDR* header) {
  // The buffers that a stop took back are announced too, after they are gone.
  const auto block = std::find_if(m_buffers.begin(), m_buffers.end(),
                                  [header](auto& each) { return &each.header == header && each.IsDone(); });
  // Until here the header is only compared, never read, as it may point to a buffer that no longer
  // exists.
  if (block == m_buffers.end()) return;
  // The spare goes out while this block still counts as queued. Otherwise the search could pick
  // this very block, and the device would write over sound that is yet to be read.
  QueueFreeBuffer();
  block->queued = false;

  const ByteSpan sound =
      ByteSpan(block->sound).first(std::min<size_t>(header->dwBytesRecorded, block->sound.size()));
  // Sound from a pause is dropped here, after the buffers have gone round, so the device keeps
  // running.
  if (theGlobal.IsPaused() || sound.empty()) return;
  switch (m_mode) {
    case AUDIO_MODE_RECORD:
      theOutputStream.Write(MakeRecord(RECORD_AUDIO, theGlobal.clock.Stamp(), sound));
      break;
    case AUDIO_MODE_MONITOR:
      theGlobal.waveOut.AddBuffer(sound);
      ReportLevel(sound);
      break;
    case AUDIO_MODE_REDUB:
      AddToTake(sound);
      ReportLevel(sound);
      break;
    case AUDIO_MODE_IDLE:
      break;
  }
}

void CAudioThread::AddToTake(ByteSpan sound) {
  // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32 ms.
  const DWORD time = (GetTickCount() - theGlobal.redubStartTick) / CRecordClock::MS_PER_STAMP;
  m_takeChunks.push_back({.time = static_cast<int>(time),
                          .offset = static_cast<int>(m_takeBytes.size()),
                          .count = static_cast<int>(sound.size())});
  m_takeBytes.insert(m_takeBytes.end(), sound.begin(), sound.end());
}

void CAudioThread::ReportLevel(ByteSpan sound) {
  // Read once, because the UI thread may change the window between the test and the post.
  const HWND window = m_levelWindow;
  if (m_format.gsm || !window || ++m_levelCounter % BUFFERS_PER_LEVEL != 0) return;
  PostMessageA(window, WM_AUDIO_LEVEL, LevelOfPeak(PeakOf(sound)), 0);
}
