#pragma once

#include "ui/core/view.h"

namespace velora::ui {
class Label;
}

namespace velora::screens {

class VLLoaderActivityView;

/// "Loading…" over a whole view, which it can dim and keep from touches and keys. It starts when it is added to that
/// view, and ends with `discard` or `detach`:
///
///     overlay_ = view().add<VLActivityView>({});
class VLActivityView : public ui::View {
public:
  explicit VLActivityView(bool disable = true, bool darken = true);
  ~VLActivityView() override;

  const QString& text() const;
  void setText(const QString& text);
  void setAnimating(bool animating);

protected:
  void layoutSubviews() override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void setActive(bool active);

  ui::View* loadingView_;
  ui::Label* loadingLabel_;
  VLLoaderActivityView* loaderActivityView_;
  bool active_ = false;
};

}  // namespace velora::screens
