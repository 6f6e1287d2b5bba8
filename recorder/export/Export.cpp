#include "recorder/export/Export.h"

#include "recorder/movie/QovPlayer.h"

std::optional<Bytes> CExportSource::Payload(size_t index) const {
  std::optional<Bytes> payload = movie.ReadPayload(index);
  if (!payload) Damaged();
  return payload;
}

bool CExportSource::Damaged() const {
  if (isDamaged) *isDamaged = true;
  return false;
}
