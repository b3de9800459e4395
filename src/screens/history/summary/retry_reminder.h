#pragma once

#include <functional>
#include <memory>

#include "platform/tracked.h"

namespace velora::model {
class Workout;
}

namespace velora::screens {

/// Offers to remind the runner of a challenge that was missed. `didClose` follows any answer.
void showRetrySheet(std::shared_ptr<model::Workout> run, const platform::Lifetime& owner,
                    std::function<void()> didClose);

}  // namespace velora::screens
