#pragma once

#include <string>

#include "recorder/export/AviFile.h"
#include "recorder/export/Export.h"
#include "recorder/ui/CreateableFormView.h"
#include "recorder/ui/ExeSetupDialog.h"
#include "recorder/ui/OutputKind.h"

// The wizard's last page: saves the movie as a self-playing executable or as an AVI video. It also offers
// what the news check has found.
class CSavePage : public CCreateableFormView {
 public:
  CSavePage();

  void UpdateSizeEstimate();
  // For a movie that is new to the page, which could otherwise replace another movie's files.
  void ForgetPath();
  void ShowNewsIcon();
  void ShowUpdateIcon();

  // A save pumps messages. Meanwhile nothing may close the program or change the movie.
  bool IsSaving() const { return m_saving; }

 private:
  void DoDataExchange(CDataExchange& exchange) override;
  void OnInitialUpdate() override;
  HBRUSH OnCtlColor(CDC& dc, UINT kind) override;
  void OnPaint(CDC& dc) override { DrawBanner(dc); }
  HCURSOR OnSetCursor(CPoint point) override;
  void OnLButtonDown(CPoint point, UINT keys) override;

  void OnCbnSelchangeQuality() { UpdateSizeEstimate(); }
  void OnBnClickedExe() { ChooseKind(EXPORT_KIND_EXE); }
  void OnBnClickedAvi() { ChooseKind(EXPORT_KIND_AVI); }
  void OnBnClickedBrowse();
  void OnBnClickedSettings();
  void OnBnClickedSaveNow();
  void OnBnClickedBack();
  void OnCancel();
  void OnBnClickedNews();
  void OnBnClickedNewVersion();

  void ChooseKind(ExportKind kind);
  void UpdateFileExtension();
  void UpdateFormatControls();
  ExportQuality Quality() const;

  // Says whether a failure came from the movie's own data.
  bool WriteOutput(bool& isDamaged);
  bool SaveExe(const CExportSource& source);
  bool SaveAvi(const CExportSource& source);
  void SetSaving(bool saving);
  void ShowProgress(int percent);

  void DrawBanner(CDC& dc);
  CRect BannerRect() const;

  CBrush m_whiteBrush = MakeBrush(WHITE);
  CExeSetupDialog m_exeSettings;
  CAviFile m_aviFile;
  ExportKind m_kind = EXPORT_KIND_EXE;
  int m_quality = QUALITY_GOOD;
  std::string m_path;
  std::string m_title;
  std::string m_description;
  bool m_saveProject = true;
  bool m_saving = false;
};
