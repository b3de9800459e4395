#include "platform/secret_store.h"

#include <qt6keychain/keychain.h>

#include "platform/files.h"
#include "platform/property_list.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

const QString kServiceName = u"Velora"_s;

}  // namespace

SecretStore::SecretStore(QString path) : path_(std::move(path)) {
  const Value contents = readPropertyList(path_);
  secrets_ = contents.toDictionary();
  if (!contents.isDictionary() && QFile::exists(path_)) {
    logWarning(u"the saved sign-ins could not be read and are kept as %1"_s.arg(setFileAside(path_).value_or(path_)));
  }
}

void SecretStore::openSecretService(std::function<void()> ready) {
  auto* job = new QKeychain::ReadPasswordJob(kServiceName);
  // Each data folder has a user of its own.
  job->setKey(path_);
  QObject::connect(job, &QKeychain::Job::finished, &jobContext_, [this, job, ready = std::move(ready)] {
    usesService_ = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
    // The file is written only when the service has failed, so it is the newer of the two.
    if (usesService_ && QFile::exists(path_)) {
      saveToService();
    } else if (usesService_) {
      secrets_ = parsePropertyList(job->textData().toUtf8()).value_or(Value()).toDictionary();
    }
    ready();
  });
  job->start();
}

void SecretStore::set(const QString& key, const Value& value) {
  if (valueForKey(secrets_, key) == value) {
    return;
  }
  if (value.isNull()) {
    secrets_.erase(key);
  } else {
    secrets_[key] = value;
  }
  if (usesService_) {
    saveToService();
  } else {
    saveToFile();
  }
}

void SecretStore::saveToFile() const {
  if (!writePropertyList(path_, secrets_, PropertyListFormat::Binary)) {
    logWarning(u"cannot save the sign-ins to %1"_s.arg(path_));
  }
}

void SecretStore::saveToService() {
  auto* job = new QKeychain::WritePasswordJob(kServiceName);
  job->setKey(path_);
  job->setTextData(QString::fromUtf8(serializePropertyList(secrets_)));
  QObject::connect(job, &QKeychain::Job::finished, &jobContext_, [this, job] {
    if (job->error() != QKeychain::NoError) {
      usesService_ = false;
      saveToFile();
    } else if (usesService_) {
      QFile::remove(path_);
    }
  });
  job->start();
}

}  // namespace velora::platform
