#pragma once

#include <functional>

#include "ui/core/view.h"

namespace velora::ui {
class Button;
class ImageView;
class Label;
class Spinner;
class WebView;
}  // namespace velora::ui

namespace velora::facebook {

/// What one sees of a dialog: a border, a blue title bar with a close button, and the page.
class DialogFrame : public ui::View {
public:
  /// `imageBundle` is the folder under resources/images with the icon and the close button.
  DialogFrame(const QString& imageBundle, std::function<void()> onClose);

  ui::WebView& webView() const { return *webView_; }
  ui::Spinner& spinner() const { return *spinner_; }
  ui::Label& titleLabel() const { return *titleLabel_; }
  ui::Button& closeButton() const { return *closeButton_; }

  /// Lets the page cover the border and the title bar.
  void setPageEnlarged(bool enlarged);

protected:
  void draw(QPainter& painter) override;
  void layoutSubviews() override;

private:
  ui::ImageView* iconView_;
  ui::Button* closeButton_;
  ui::Label* titleLabel_;
  ui::WebView* webView_;
  ui::Spinner* spinner_;
  bool isPageEnlarged_ = false;
};

}  // namespace velora::facebook
