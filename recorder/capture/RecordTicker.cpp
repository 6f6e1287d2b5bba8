#include "recorder/capture/RecordTicker.h"

#include "recorder/capture/Global.h"
#include "recorder/capture/OutputStream.h"

namespace {

bool IsDown(int key) { return HIBYTE(GetKeyState(key)) != 0; }

}  // namespace

void CRecordTicker::OnTick() {
  if (!theGlobal.IsCapturing()) return;
  if (theOutputStream.IsFull() || theOutputStream.HasFailed()) return theGlobal.StopRecording();
  if (theGlobal.IsPaused()) return;
  RecordCursorSample();
  if (--m_countdown <= 0) theGlobal.StopRecording();
}

void CRecordTicker::RecordCursorSample() {
  POINT position;
  if (!GetCursorPos(&position)) {  // A secure desktop is in front: only the time is known.
    theOutputStream.Write(MakeRecord(RECORD_EMPTY, theGlobal.clock.Stamp()));
    return;
  }
  const CRect& area = theGlobal.captureRect;
  const CCursorState cursor{.position = {position.x - area.left, position.y - area.top},
                            .left = IsDown(VK_LBUTTON),
                            .right = IsDown(VK_RBUTTON),
                            .shift = IsDown(VK_SHIFT),
                            .control = IsDown(VK_CONTROL)};
  theOutputStream.Write(m_sampler.Sample(cursor, theGlobal.clock.Stamp()));
}
