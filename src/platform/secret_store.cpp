#include "platform/secret_store.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <dlfcn.h>

#include "platform/files.h"
#include "platform/localization.h"
#include "platform/property_list.h"
#include "platform/text.h"

namespace velora::platform {
namespace {

const QString kServiceName = u"Velora"_s;
const QString kSecretServiceBusName = u"org.freedesktop.secrets"_s;
// Long enough for a service that answers, short enough that a hung one does not keep the program from ending.
constexpr int kLastWritesMs = 3000;
constexpr int kTickMs = 50;

// The keychain library speaks to the service through libsecret, which keeps its connection to the first daemon it met
// and fails every write once another daemon has taken the name. Dropping it lets libsecret meet the new one.
void forgetSecretServiceConnection() {
  void* library = dlopen("libsecret-1.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) {
    return;
  }
  if (auto* disconnect = reinterpret_cast<void (*)()>(dlsym(library, "secret_service_disconnect"))) {
    disconnect();
  }
  dlclose(library);
}

}  // namespace

SecretStore::SecretStore(QString path) : path_(std::move(path)) {
  const Value contents = readPropertyList(path_);
  secrets_ = contents.toDictionary();
  if (!contents.isDictionary() && QFile::exists(path_)) {
    logWarning(u"the saved sign-ins could not be read and are kept as %1"_s.arg(setFileAside(path_).value_or(path_)));
  }
}

SecretStore::~SecretStore() {
  if (writesUnderway_ == 0) {
    return;
  }
  const QDeadlineTimer deadline(kLastWritesMs);
  // Wakes the loop below to look at the time.
  QTimer tick;
  tick.start(kTickMs);
  while (writesUnderway_ > 0 && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
  }
}

void SecretStore::openSecretService(std::function<void()> ready) {
  // An earlier store of this process may have met another daemon.
  forgetSecretServiceConnection();
  // A service that starts later, or again, takes over from the file.
  serviceWatcher_ = std::make_unique<QDBusServiceWatcher>(kSecretServiceBusName, QDBusConnection::sessionBus(),
                                                          QDBusServiceWatcher::WatchForOwnerChange);
  QObject::connect(serviceWatcher_.get(), &QDBusServiceWatcher::serviceOwnerChanged, &jobContext_,
                   [this](const QString& /*name*/, const QString& /*oldOwner*/, const QString& newOwner) {
                     forgetSecretServiceConnection();
                     if (!newOwner.isEmpty() && !usesService_ && QFile::exists(path_)) {
                       // What the service already holds is read first, as at a start, or the file would replace it.
                       readService([] {});
                     }
                   });
  readService(std::move(ready));
}

void SecretStore::readService(std::function<void()> ready) {
  auto* job = new QKeychain::ReadPasswordJob(kServiceName);
  // Each data folder has a user of its own.
  job->setKey(path_);
  QObject::connect(job, &QKeychain::Job::finished, &jobContext_, [this, job, ready = std::move(ready)] {
    usesService_ = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
    if (usesService_) {
      // The file is written only when the service has failed, so its secrets are the newer. Those in the service stay
      // beside them: a locked keyring reads as empty, and a runner who signed in meanwhile signed in to one service,
      // not out of the others.
      Dictionary secrets = parsePropertyList(job->textData().toUtf8()).value_or(Value()).toDictionary();
      for (const auto& [key, value] : secrets_) {
        secrets[key] = value;
      }
      secrets_ = std::move(secrets);
      if (QFile::exists(path_)) {
        saveToService();
      }
    } else {
      serviceProblem_ = job->errorString();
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

void SecretStore::saveToFile() {
  // The runner hears of it when the file begins, and not at every start that finds it.
  if (!serviceProblem_.isEmpty() && !QFile::exists(path_)) {
    untoldProblem_ = localizedStringWithFormat(
        localized(u"Your sign-ins are kept in %@, which only you can read, because the desktop's secret service did "
                  u"not take them (%@). Unlock the login keyring, or start a secret service such as GNOME Keyring: "
                  u"Velora moves them there, at its next start or as soon as a service appears, and deletes the "
                  u"file."_s),
        path_, serviceProblem_);
    logWarning(untoldProblem_);
    tellProblem();
  }
  if (!writePropertyList(path_, secrets_, PropertyListFormat::Binary)) {
    logWarning(u"cannot save the sign-ins to %1"_s.arg(path_));
  }
}

void SecretStore::setProblemListener(std::function<void(const QString&)> listener) {
  problemListener_ = std::move(listener);
  tellProblem();
}

void SecretStore::tellProblem() {
  if (!untoldProblem_.isEmpty() && problemListener_) {
    const auto listener = problemListener_;
    listener(std::exchange(untoldProblem_, {}));
  }
}

void SecretStore::saveToService() {
  auto* job = new QKeychain::WritePasswordJob(kServiceName);
  job->setKey(path_);
  job->setTextData(QString::fromUtf8(serializePropertyList(secrets_)));
  ++writesUnderway_;
  QObject::connect(job, &QKeychain::Job::finished, &jobContext_, [this, job] {
    --writesUnderway_;
    if (job->error() != QKeychain::NoError) {
      serviceFailed(job->errorString());
    } else {
      usesService_ = true;
      QFile::remove(path_);
    }
  });
  job->start();
}

void SecretStore::serviceFailed(const QString& reason) {
  usesService_ = false;
  serviceProblem_ = reason;
  saveToFile();
}

}  // namespace velora::platform
