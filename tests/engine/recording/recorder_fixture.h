/*
 * Runs a recorder on the fixture's hub and lets a test stop and restart both over the same files.
 * Call quit before another launch, which replaces hub_ while an old recorder_ would still exist.
 */
#pragma once

#include "engine/recording/activity_recorder.h"
#include "support/hub/hub_fixture.h"

namespace velora::engine {

/// A recorder on a hub whose sensors are both on.
class RecorderFixture : public HubFixture {
protected:
  static constexpr double kStartUtcSec = test::FakeHost::kStartUtcSec;

  RecorderFixture() { launch(); }

  void quit() {
    // The recorder was built on *hub_, so it is destroyed first.
    recorder_.reset();
    hub_.reset();
    prefs_.commit();
  }

  /// On whatever the files hold now.
  void launch() {
    prefs_.open(host_.documentsPath("activity/pr.d"));
    hub_.emplace(services_);
    recorder_.emplace(services_, *hub_);
    activateBoth();
  }

  void relaunch() {
    quit();
    launch();
  }

  std::shared_ptr<ActivityRecording> finishedRun(int seconds) {
    const auto recording = recorder_->startNewRecording();
    run(seconds);
    recording->finish();
    return recording;
  }

  template <typename Record>
  std::vector<Record> stored(std::string_view id) {
    // A reader of its own sees only what has reached the file. The records are copied out because
    // it ends with this call.
    RecordingDB<Record> file(host_);
    EXPECT_TRUE(file.init(file.pathForKey(files_, id)));
    return {file.records().begin(), file.records().end()};
  }

  std::optional<ActivityRecorder> recorder_;
};

}  // namespace velora::engine
