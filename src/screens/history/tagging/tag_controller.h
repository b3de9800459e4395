#pragma once

#include "platform/notification_center.h"
#include "screens/history/tagging/run_tags.h"
#include "services/sync/session.h"
#include "ui/shell/screen.h"

namespace velora::ui {
class Label;
class ScrollView;
}  // namespace velora::ui

namespace velora::screens {

class PlaceholderTextView;
class TagChoicesView;

/// "Tag Your Run": how it felt, the weather, the terrain and a note. Push it. What the runner has changed is saved and
/// sent when the screen is left.
class TagController : public ui::Screen, public sync::VLSessionDelegate {
public:
  static constexpr int kMaxNoteLength = 128;

  explicit TagController(std::shared_ptr<model::Workout> workout);

  /// Writes the choices into the run, the store and the tags document.
  void save();
  /// Sends the tags, or the whole run if the service lacks it. Does nothing while signed out.
  void sync();
  /// Ends the typing or else leaves, saves, and uploads the run, asking once for a sign-in. No button does this: Save
  /// only leaves, which saves.
  void done();
  /// Clears the weather.
  void weatherTouched();

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void sessionDidLogin(sync::VLSession& /*session*/) override { sync(); }

protected:
  void viewDidLoad() override;

private:
  struct Row {
    TagChoicesView* choices = nullptr;
    ui::Label* nameLabel = nullptr;
  };

  void addTagRow(TagRow row, const QString& name, const QStringList& buttonNames);
  void addNotesField();
  void updateTagRow(TagRow row, int code);
  void tagPressed(TagRow row, int code);
  void noteDidChange();
  void leave();
  void keyboardDidShow();
  void keyboardWillHide();

  std::shared_ptr<model::Workout> workout_;
  ui::ScrollView* scrollView_ = nullptr;
  std::array<Row, kTagRows.size()> rows_;
  PlaceholderTextView* notesField_ = nullptr;
  QPointF savedOffset_;
  bool isDirty_ = false;
  platform::Observations keyboardObservations_;
};

}  // namespace velora::screens
