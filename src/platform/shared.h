#pragma once

#include "platform/log.h"

namespace velora::platform {

/// Base of a service that the whole program reaches through an accessor. Whoever constructs the service owns it, and
/// it is the shared one for as long as it lives; so a test makes just the services it needs, and drops them again.
template <typename Service>
class Shared {
public:
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;

  static Service& shared() {
    VELORA_ASSERT(instance_, "a shared service is used while nobody owns one");
    return static_cast<Service&>(*instance_);
  }

  /// For destructors and others that may outlive the service.
  static Service* sharedOrNull() { return static_cast<Service*>(instance_); }

protected:
  Shared() {
    VELORA_ASSERT(!instance_, "a shared service is made twice");
    instance_ = this;
  }
  ~Shared() { instance_ = nullptr; }

private:
  static inline Shared* instance_ = nullptr;
};

}  // namespace velora::platform
