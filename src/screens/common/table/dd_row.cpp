/*
 * Builds table rows: the factories all start from `withValue` and then add the one field that
 * makes the row a switch, an action or the holder of an object.
 */
#include "screens/common/table/dd_row.h"

#include "platform/text.h"

namespace velora::screens {

DDRow DDRow::withValue(platform::Value value, ScreenClass drillDownClass) {
  DDRow row;
  row.value = std::move(value);
  row.drillDownClass = std::move(drillDownClass);
  return row;
}

// The key becomes a text value, the same form that `is` compares with.
DDRow DDRow::withValue(platform::DefaultsKey key, ScreenClass drillDownClass) {
  return withValue(platform::Value(QString(key)), std::move(drillDownClass));
}

// The title is the row's value, so the table treats it like any other text value.
DDRow DDRow::withSelector(const QString& title, std::function<void()> selector) {
  DDRow row = withValue(title);
  row.selector = std::move(selector);
  return row;
}

DDRow DDRow::withBool(platform::Value value, const QString& key) {
  DDRow row = withValue(std::move(value));
  row.userDefaultsKey = key;
  return row;
}

DDRow DDRow::withObject(std::any object, platform::Value value) {
  DDRow row = withValue(std::move(value));
  row.object = std::move(object);
  return row;
}

// Constructs the target screen just to learn its class, so a call has whatever effects that
// constructor has.
QString DDRow::description() const {
  const ui::ScreenPtr screen = drillDownClass.make();
  const ui::Screen* target = screen.get();
  return u"<DDRow value:%1 drillDownClass:%2>"_s.arg(value.toText(),
                                                     QLatin1StringView(target ? typeid(*target).name() : "(null)"));
}

}  // namespace velora::screens
