#pragma once

#include <any>
#include <functional>
#include <vector>

#include "platform/user_defaults.h"
#include "screens/common/table/ud_selecting.h"
#include "ui/table/table_cell.h"

namespace velora::screens {

/// One row of an `ArrayTableController`, as a plain value:
///
///     setRows({DDRow::withValue(kUDGender, ScreenClass::of<GenderController>()),
///              DDRow::withBool(kUDAutoSync),
///              DDRow::withSelector(localized(u"Log Out"_s), [this] { logOut(); })});
struct DDRow {
  /// A text, a number or an enumerator.
  static DDRow withValue(platform::Value value, ScreenClass drillDownClass = {});
  static DDRow withValue(platform::DefaultsKey key, ScreenClass drillDownClass = {});
  static DDRow withSelector(const QString& title, std::function<void()> selector);
  /// A switch that is bound to the key, and titled by `value` or else by the key.
  static DDRow withBool(platform::Value value, const QString& key);
  static DDRow withBool(const QString& key) { return withBool(key, key); }
  /// Stands for anything else, such as a contact or a game; `objectAs` gives it back.
  static DDRow withObject(std::any object, platform::Value value = {});

  /// Null when the row holds no `T`.
  template <typename T>
  const T* objectAs() const {
    return std::any_cast<T>(&object);
  }
  bool needsBool() const { return !userDefaultsKey.isEmpty(); }
  /// Whether the value is this settings key.
  bool is(platform::DefaultsKey key) const { return value == platform::Value(QString(key)); }
  QString description() const;

  platform::Value value;
  std::any object;
  ScreenClass drillDownClass;
  std::function<void()> selector;
  /// The key of the row's switch.
  QString userDefaultsKey;
  /// What a screen reader reads in place of the title, where the title alone would not tell the row from another's,
  /// as two networks' rows of the same title do; empty for the title.
  QString spokenTitle;
  /// Written by the table.
  ui::CellPosition cellType = ui::CellPosition::Top;
};

using DDRows = std::vector<DDRow>;

}  // namespace velora::screens
