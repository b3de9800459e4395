/*
 * Follows `parent()` from the given object up to the one that has none, printing each on its own
 * line.
 */
#include "app/responder_chain.h"

#include <iostream>

#include <QDebug>
#include <QObject>

namespace velora::app {

void logResponderChain(const QObject& responder) {
  for (const QObject* next = &responder; next; next = next->parent()) {
    std::cerr << "    " << QDebug::toString(next).toStdString() << '\n';
  }
  std::cerr << '\n';
}

}  // namespace velora::app
