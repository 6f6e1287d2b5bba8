#pragma once

#include <vector>

#include "imaging/QxImage.h"

// Scales a region of an image fast enough for previews: by the nearest pixel when the target is at least as
// wide as the region, otherwise by blending two columns and two rows.
class CFastResizerForShow {
 public:
  static constexpr int MAX_TARGET_SIDE = 20000;

  // A region of width 0 is the whole source. Blending leaves the target's alpha bytes alone. False for a
  // region outside the source, a target beyond MAX_TARGET_SIDE, and when memory runs out.
  bool Resize(const CQxImage& source, CQxImage& target, CSize size, CRect region = {});

 private:
  struct CResizeTap {
    int weight1 = 256;
    int weight2 = 0;
    int index1 = 0;
    int index2 = 0;
  };
  struct CSetup {
    bool operator==(const CSetup&) const = default;

    CSize target;
    CRect region;
    CSize source;
  };

  static CResizeTap BlendingTap(double start, double end, double fraction, int threshold, int lastIndex);
  bool IsSameSetup(const CSetup& setup);
  void BuildTables();
  void Sample(const CQxImage& source, CQxImage& target) const;
  void Blend(const CQxImage& source, CQxImage& target) const;

  std::vector<CResizeTap> m_columns;
  std::vector<CResizeTap> m_rows;
  bool m_isNearest = false;
  CSetup m_setup;
};
