#include "recorder/export/Export.h"

#include "recorder/movie/QovPlayer.h"

std::optional<Bytes> CExportSource::Payload(size_t index) const {
  std::optional<Bytes> payload = movie.ReadPayload(index);
  if (!payload) MarkDamaged();
  return payload;
}

void CExportSource::MarkDamaged() const {
  if (isDamaged) *isDamaged = true;
}
