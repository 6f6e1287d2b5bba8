/*
 * Turns object lists into size-prefixed records and back. A record that cannot be read is counted
 * and skipped, and the rest of the list still loads.
 */
#include "recorder/edit/ObjectStore.h"

#include "recorder/edit/Annotation.h"
#include "recorder/edit/BlurObject.h"
#include "recorder/edit/ZoomObject.h"

namespace {

std::shared_ptr<CExObject> NewObject(uint8_t type) {
  switch (type) {
    case EXOBJ_ZOOM:
      return std::make_shared<CZoomObject>();
    case EXOBJ_IMAGE:
      return std::make_shared<CImgObject>();
    case EXOBJ_ANNOTATION:
      return std::make_shared<CAnnotation>();
    case EXOBJ_BLUR:
      return std::make_shared<CBlurObject>();
    default:
      return nullptr;
  }
}

}  // namespace

void WriteObjects(CByteWriter& out, const ObjectList& objects) {
  // Collected first, because the count goes in front and is known only once each object has been
  // asked for its record.
  std::vector<Bytes> records;
  for (const auto& object : objects) {
    if (std::optional<Bytes> record = object->Serialize()) records.push_back(std::move(*record));
  }
  out.U32(static_cast<uint32_t>(records.size()));
  for (const Bytes& record : records) {
    out.U32(static_cast<uint32_t>(record.size()));
    out.Put(record);
  }
}

void CObjectFactory::CreateObjectFromBytes(ByteSpan record) {
  std::shared_ptr<CExObject> object = NewObject(CByteReader(record).U8());
  // A second reader, so that Load starts at the type byte again.
  CByteReader in(record);
  if (!object || !object->Load(in)) {
    ++refused;
    return;
  }
  // The limit is tested before scaling, so the last picture may go past it; the min below then
  // stops at zero instead of wrapping. Later pictures are still added, but are not scaled here.
  if (object->IsPicture() && m_displayPixelsLeft > 0) {
    auto& picture = static_cast<CImgObject&>(*object);
    picture.ScaleToRect();
    m_displayPixelsLeft -=
        std::min<uint64_t>(picture.image ? picture.image->Pixels().size() : 0, m_displayPixelsLeft);
  }
  objects.push_back(std::move(object));
}
