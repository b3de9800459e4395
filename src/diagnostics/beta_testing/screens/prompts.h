#pragma once

#include <QStringList>

namespace velora::beta_testing {

struct Question {
  /// "long_answer", "feedback", "multiple_choice" or "yes_no".
  QString type;
  QString prompt;
  /// Without one, the answer is sent as feedback.
  QString questionId;
  QString checkpointId;
  QStringList possibleAnswers;
  QString previousAnswer;
};

struct UpgradeOffer {
  QString appName;
  QString version;
  QString releaseNotes;
  QString plistUrl;
  QString iconUrl;
  QString releaseDate;
  QString companyName;
  QString size;
  QString builtFor;
  bool forceUpgrade = false;
};

}  // namespace velora::beta_testing
