#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <utility>

#include "base/Bytes.h"

// One buffer of a wave device. The device keeps its address, so it never moves.
struct CAudioBlock {
  explicit CAudioBlock(Bytes bytes) : sound(std::move(bytes)) {
    header.lpData = reinterpret_cast<char*>(sound.data());
    header.dwBufferLength = static_cast<DWORD>(sound.size());
  }
  CAudioBlock(const CAudioBlock&) = delete;
  CAudioBlock& operator=(const CAudioBlock&) = delete;

  // The device sets the flag from a thread of its own.
  bool IsDone() const {
    return queued && (static_cast<const volatile DWORD&>(header.dwFlags) & WHDR_DONE) != 0;
  }

  // False when the device refuses it.
  bool PlayOn(HWAVEOUT device) {
    queued = waveOutPrepareHeader(device, &header, sizeof header) == MMSYSERR_NOERROR &&
             waveOutWrite(device, &header, sizeof header) == MMSYSERR_NOERROR;
    return queued;
  }
  // False while the device still has it.
  bool TakeBackFrom(HWAVEOUT device) {
    return waveOutUnprepareHeader(device, &header, sizeof header) != WAVERR_STILLPLAYING;
  }

  WAVEHDR header{};
  bool queued = false;  // Handed to the device.
  Bytes sound;
};
