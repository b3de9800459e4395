#pragma once

#include <memory>

namespace velora::model {
class Workout;
}
namespace velora::ui {
class Screen;
}

namespace velora::screens {

// What a tap on a row does, where both designs of the summary do the same.

/// Starts a game with this run, or first has the runner sign in.
void playTagWithRun(ui::Screen& summary, std::shared_ptr<model::Workout> run);
void calibrateRun(ui::Screen& summary, std::shared_ptr<model::Workout> run);

}  // namespace velora::screens
