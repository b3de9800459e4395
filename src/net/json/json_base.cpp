/*
 * Keeps the error trace and nesting count of one call, which both start afresh at reset.
 */
#include "net/json/json_base.h"

#include "platform/text.h"

namespace velora::net {

void JsonBase::reset() {
  errorTrace_.clear();
  depth_ = 0;
}

bool JsonBase::addError(JsonError::Code code, QString description) {
  errorTrace_.push_back({code, std::move(description)});
  return false;
}

bool JsonBase::enterContainer() {
  // The count rises even on a refusal. With a limit of 512, level 513 fails.
  if (++depth_ > maxDepth_ && maxDepth_ != 0) {
    return addError(JsonError::Code::Depth, u"Nested too deep"_s);
  }
  return true;
}

}  // namespace velora::net
