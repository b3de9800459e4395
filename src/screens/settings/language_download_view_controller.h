#pragma once

#include "platform/timer.h"
#include "ui/shell/screen.h"

namespace velora::net {
class HTTPRequest;
}

namespace velora::ui {
class Label;
}

namespace velora::screens {

class VLProgressView;

/// Offers a language's voice pack, downloads it and has it installed. Present it modally: it closes itself.
class LanguageDownloadViewController : public ui::Screen {
public:
  explicit LanguageDownloadViewController(QString fileName);
  ~LanguageDownloadViewController() override;

  void download();

private:
  void viewDidLoad() override;
  void addOffer(const QString& language);
  void addProgressPanel(const QString& language);

  void bytesReceived(qint64 received, qint64 total);
  void waitForBytes();
  void downloadDidComplete(const net::HTTPRequest& request);
  void fail(const QString& reason);
  void dismissOffer();
  void cancelButtonClicked();

  QString fileName_;
  ui::View* offerPanel_ = nullptr;
  ui::View* progressPanel_ = nullptr;
  VLProgressView* progressView_ = nullptr;
  ui::Label* progressAmount_ = nullptr;
  ui::Label* stallNote_ = nullptr;
  std::unique_ptr<net::HTTPRequest> request_;
  /// Runs while no byte has come for a while.
  platform::Timer stallTimer_;
};

}  // namespace velora::screens
