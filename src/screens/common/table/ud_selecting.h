#pragma once

#include <functional>
#include <memory>

#include "platform/tracked.h"
#include "platform/value.h"
#include "ui/core/image.h"
#include "ui/shell/screen.h"

namespace velora::screens {

/// Hears from a picker or a choice screen that it has stored its value.
class PickerDelegate : public virtual platform::Tracked {
public:
  virtual void pickerDone() {}
};

/// What a screen knows about the values that it offers. A row that leads to the screen asks an instance that is never
/// shown, so constructors must be cheap and change nothing: the work belongs in `viewDidLoad`.
class UDSelecting {
public:
  virtual ~UDSelecting() = default;

  /// Where the choice is stored; empty for a screen that stores none.
  virtual QString userDefaultsKey() const { return {}; }
  virtual QString stringForValue(const platform::Value& value) const { return value.toText(); }
  virtual QString stringForValueShort(const platform::Value& value) const { return stringForValue(value); }
  virtual QString subtitleStringForValue(const platform::Value& /*value*/) const { return {}; }
  virtual ui::Image imageForValue(const platform::Value& /*value*/) const { return {}; }
  virtual bool shouldDisplayIcons() const { return true; }

  /// What is stored now. Without a key these are null or empty, and the mistake is logged.
  platform::Value storedValue() const;
  virtual QString currentValueString() const { return stringForValueShort(storedValue()); }
  virtual ui::Image currentImage() const { return imageForValue(storedValue()); }

  /// A screen that is opened by an `ArrayTableController`'s row gets that table as its delegate.
  void setDelegate(PickerDelegate* delegate) { delegate_ = delegate; }
  PickerDelegate* delegate() const { return delegate_.get(); }

private:
  platform::WeakRef<PickerDelegate> delegate_;
};

/// A kind of screen that a row leads to: `ScreenClass::of<GenderController>()`, or a function that makes one, as for a
/// screen that is reached through the routes.
class ScreenClass {
public:
  ScreenClass() = default;
  template <std::invocable Factory>
  ScreenClass(Factory factory) : make_(std::move(factory)) {}

  template <typename T>
  static ScreenClass of() {
    return [] { return std::make_shared<T>(); };
  }

  explicit operator bool() const { return static_cast<bool>(make_); }
  /// Null for no class.
  ui::ScreenPtr make() const { return make_ ? make_() : nullptr; }

  /// Empty unless the screen is `UDSelecting`.
  QString currentValueString() const;
  ui::Image currentImage() const;

private:
  std::function<ui::ScreenPtr()> make_;
};

}  // namespace velora::screens
