#pragma once

#include "screens/common/pickers/picker_columns.h"
#include "screens/common/table/ud_selecting.h"
#include "ui/controls/wheel.h"

namespace velora::ui {
class Label;
}

namespace velora::screens {

/// What a picker asks for. The three values are in the unit that the number type names.
struct PickerSetup {
  QString prompt;
  model::VLNumberType numberType = model::VLNumberType::Integer;
  double initialValue = 0;
  double minValue = 0;
  double maxValue = 0;
  /// Where Done stores the value; empty to store nothing.
  QString userDefaultsKey;
  /// A distance gets a second decimal.
  bool hundredths = false;
};

/// The modal screen on which every number is entered, with a wheel. Done stores it and tells the delegate.
class VLPickerController : public ui::Screen, public ui::WheelDelegate, public UDSelecting {
public:
  /// Without a title it reads "Customize".
  explicit VLPickerController(PickerSetup setup, const QString& title = {});

  model::VLNumberType numberType() const { return setup_.numberType; }
  /// Follows the wheel, in the unit that the number type names, before and after Done.
  double currentValue() const { return columns_.value(); }
  int valueOfCurrentRowInComponent(int column) const { return columns_.valueOfCurrentRow(column); }
  /// What a Challenge Me goal is compared with; at first the value asked for.
  double initialValue() const { return setup_.initialValue; }
  void setInitialValue(double value) { setup_.initialValue = value; }
  void setPrompt(const QString& prompt);

  /// These load the view if need be. The description, under the result, starts out empty.
  ui::NavigationBar& navBar();
  ui::Label& descriptionLabel();
  ui::Label& resultLabel();

  virtual void done();
  virtual void cancel();

  /// For a row that leads here. By default the picker stands for the kind of Challenge Me.
  QString userDefaultsKey() const override;
  QString stringForValue(const platform::Value& value) const override;

  int numberOfColumns(ui::Wheel& /*wheel*/) override { return columns_.columnCount(); }
  int numberOfRows(ui::Wheel& /*wheel*/, int column) override { return columns_.rowCount(column); }
  QString titleForRow(ui::Wheel& /*wheel*/, int row, int column) override { return columns_.title(row, column); }
  std::optional<double> widthForColumn(ui::Wheel& wheel, int column) override;
  QString nameForColumn(ui::Wheel& wheel, int column) override;
  void didSelectRow(ui::Wheel& wheel, int row, int column) override;

  void viewWillAppear(bool animated) override;

protected:
  /// An override calls this first.
  void viewDidLoad() override;
  virtual QString resultText() const;
  /// What the figure measures, which a screen reader hears with it: the screen's title, unless that does not say.
  virtual QString figureName() const { return title(); }
  /// The wheel has moved, or the screen is about to appear. An override calls this first.
  virtual void updateValue();
  /// The part of `done` that stores.
  void storeValue() const;

private:
  void close();

  PickerSetup setup_;
  PickerColumns columns_;
  ui::NavigationBar* navBar_ = nullptr;
  ui::Label* promptLabel_ = nullptr;
  ui::Label* resultLabel_ = nullptr;
  ui::Label* descriptionLabel_ = nullptr;
};

}  // namespace velora::screens
