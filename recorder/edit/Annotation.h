#pragma once

#include <array>
#include <string>

#include "recorder/edit/ImgObject.h"

// A callout. It is drawn like any picture; the settings here are what its source was rendered from.
class CAnnotation final : public CImgObject {
 public:
  static constexpr size_t FACE_NAME_SIZE = 32;  // Both with their terminator.
  static constexpr size_t TEXT_SIZE = 512;

  CAnnotation() : CImgObject(EXOBJ_ANNOTATION, false) {}

  std::shared_ptr<CExObject> Clone() const override { return std::make_shared<CAnnotation>(*this); }
  bool Load(CByteReader& in) override;
  size_t GetSerializedSize() const override;

  bool bold = false;
  bool italic = false;
  bool underline = false;
  uint32_t foreColor = 0x000000;  // 0x00BBGGRR.
  uint32_t backColor = 0x40C0FF;
  std::string faceName = "Arial";
  std::string text;
  bool backCloud = true;  // There is a bubble behind the text.
  bool pointTo = true;    // The bubble has a pointer.
  double angle = 2.0;     // Of the pointer: radians, clockwise from the right. Always finite.
  std::array<int32_t, 4> reservedInts{};

 private:
  bool Write(CByteWriter& out) const override;
};
