/*
 * Defines the objects that the recorder's threads share, and takes a recording from start to stop.
 * StartRecording first does everything that can fail, then calls the host and starts the capture
 * and the sound. StopRecording ends both, waits for the writer and hands the finished file to the
 * host. Shutdown ends the threads in an order that keeps alive what the others still use.
 */
#include "recorder/capture/Global.h"

#include "base/File.h"
#include "base/FileSystem.h"
#include "base/Format.h"
#include "framework/Process.h"
#include "imaging/QxImageCodec.h"
#include "recorder/capture/AudioThread.h"
#include "recorder/capture/Log.h"
#include "recorder/capture/OutputStream.h"
#include "recorder/capture/RecordStream.h"
#include "recorder/capture/ScrCapThread.h"
#include "recorder/capture/WriteThread.h"

// Defined together, so that each outlives those below it, which use it.
CGlobal theGlobal;
CLog theLog;
COutputStream theOutputStream(theGlobal.capturing);
CWriteThread theWriteThread;
CScrCapThread theCaptureThread;
CAudioThread theAudioThread;

namespace {

constexpr char LOG_NAME[] = "e:\\dorvek.log";
constexpr DWORD WRITER_POLL_MS = 10;
constexpr int UNREADABLE_RECORDING_EXIT_CODE = -1;

}  // namespace

bool CGlobal::LoadData() {
  programFolder = FolderOf(ProgramPath());
  // The pairs hold references, so each picture is loaded straight into its member of skins. The
  // first that fails ends LoadData, before the sound output is opened.
  const std::pair<const char*, CQxImage&> files[] = {{"steps.png", skins.steps},
                                                     {"selectstep.png", skins.selectStep},
                                                     {"titleright.png", skins.titleRight},
                                                     {"start.png", skins.start},
                                                     {"film.jpg", skins.film},
                                                     {"clip1.jpg", skins.clip1},
                                                     {"clip2.jpg", skins.clip2},
                                                     {"edit.jpg", skins.edit},
                                                     {"tembrio.png", skins.tembrio},
                                                     {"captip.png", skins.capTip}};
  for (const auto& [name, image] : files)
    if (!LoadSkinImage(name, image)) return false;

  waveOut.Open(sound);  // The program is of use without a sound device.
  theLog.Reset(LOG_NAME);
  return true;
}

bool CGlobal::StartRecording(IRecordingHost& host) {
  // The order matters: PrepareRecording empties the working file, which must not happen to a
  // recording in progress.
  if (capturing || !PrepareRecording()) return false;
  m_host = &host;
  // The clock and the capture start only after the host has returned from this.
  host.OnRecordingStarted();
  BeginCapture();
  // BeginCapture has written the header by now, so no sound record can precede it.
  if (includeAudio) theAudioThread.PostCommand(AUDIO_CMD_RECORD);
  return true;
}

void CGlobal::StopRecording() {
  // Less than a block counts as no movie yet. After a write error the count may never get that
  // far, so a failure also lets the stop through.
  const bool hasMovie = theWriteThread.ByteCount() >= COutputStream::BLOCK_SIZE;
  if (!capturing || !(hasMovie || theOutputStream.HasFailed())) return;

  theCaptureThread.StopCapture();
  if (includeAudio) theAudioThread.PostCommand(AUDIO_CMD_STOP);
  while (theWriteThread.IsBusy()) Sleep(WRITER_POLL_MS);
  // Asked after the wait, since even the last write may fail. The file is handed over all the
  // same, with whatever reached it.
  if (theOutputStream.HasFailed()) m_host->ShowRecordingError("errorsave");

  if (!m_host->LoadRecording(theWriteThread.Path())) {
    m_host->ShowRecordingError("unexpect");
    EndProcess(UNREADABLE_RECORDING_EXIT_CODE);
  }
  m_host->OnRecordingStopped();
}

void CGlobal::PauseRecording() { theCaptureThread.PauseCapture(); }

void CGlobal::ResumeRecording() { theCaptureThread.ResumeCapture(); }

void CGlobal::Shutdown() {
  theCaptureThread.StopCapture();
  theCaptureThread.EndThread();
  // The audio thread writes to the output stream and plays through waveOut, so it ends before the
  // writer and before waveOut closes.
  theAudioThread.EndThread();
  theWriteThread.EndThread();
  waveOut.Close();
}

bool CGlobal::LoadSkinImage(const char* name, CQxImage& image) const {
  CQxImageCodec codec;
  return codec.LoadFile(Format("%sskin\\%s", programFolder.c_str(), name).c_str(), &image);
}

// Everything that can fail, before the user sees a countdown. Each step may be done again.
bool CGlobal::PrepareRecording() {
  const std::string path = WorkingFilePath();
  // Opening for writing shows that the file can be made, and empties what an earlier recording
  // left.
  if (!CFile(path, "wb").IsOpen()) return false;
  theWriteThread.SetFile(path);

  // The whole screen is stored as the area, so BeginCapture and later recordings use it too.
  if (captureRect.IsEmpty()) captureRect = DesktopRect();
  const CSize frameSize = CScreenGrabber::PaddedSize(captureRect);
  // The chain stops at the first failure, so the output stream begins only once the threads have
  // been created.
  return IsCodableSize(frameSize.cx, frameSize.cy) && theCaptureThread.CreateCapture(frameRate) &&
         theWriteThread.CreateThread() && theAudioThread.CreateThread() && theOutputStream.Begin();
}

void CGlobal::BeginCapture() {
  theCaptureThread.SetCaptureRect(captureRect);
  theCaptureThread.SetFrameRate(frameRate);
  clock.Start();

  const auto lock = theOutputStream.Lock();  // No record may get ahead of the header.
  theCaptureThread.StartCapture();
  // States the area without padding, unlike the frame size checked in PrepareRecording.
  // CProjector::Size uses it to leave the padding out.
  theOutputStream.Write(MakeHeaderRecord({.width = static_cast<uint32_t>(captureRect.Width()),
                                          .height = static_cast<uint32_t>(captureRect.Height())}));
}
