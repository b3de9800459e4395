#include <chrono>
#include <iostream>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

/// Tells, once its first frame is drawn, the moment on the machine's steady clock, which its parent reads too.
class Window : public QWidget {
protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    if (!drawn_) {
      drawn_ = true;
      // The frame is on screen only once the paint pass that this belongs to has ended.
      QTimer::singleShot(0, this, [] {
        std::cout << "drawn " << std::chrono::steady_clock::now().time_since_epoch().count() << std::endl;
      });
    }
  }

private:
  bool drawn_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const QApplication application(argc, argv);
  Window window;
  constexpr int kWidth = 320;
  constexpr int kHeight = 480;
  window.resize(kWidth, kHeight);
  window.show();
  return QApplication::exec();
}
