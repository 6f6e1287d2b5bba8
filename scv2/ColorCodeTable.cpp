/*
 * Fills the table once, with blue running fastest and red slowest, which is the order of the
 * indexes in CodeOf.
 */
#include "scv2/ColorCodeTable.h"

void CColorCodeTable::Build() {
  if (!m_codes.empty()) return;
  m_codes.resize((RED_INDEX | GREEN_INDEX | BLUE_INDEX) + 1);
  uint16_t* code = m_codes.data();
  for (int red = 0; red < 256; red += 2) {
    for (int green = 0; green < 256; green += 2) {
      for (int blue = 0; blue < 256; blue += 2) *code++ = ColorToCode(Opaque(red, green, blue));
    }
  }
}
