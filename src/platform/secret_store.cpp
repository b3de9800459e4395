#include "platform/secret_store.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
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
const QString kServicePath = u"/org/freedesktop/secrets"_s;
const QString kServiceInterface = u"org.freedesktop.Secret.Service"_s;
const QString kCollectionInterface = u"org.freedesktop.Secret.Collection"_s;
const QString kPropertiesInterface = u"org.freedesktop.DBus.Properties"_s;
// Marks a file written once the service's secrets had been read, which so holds them all: what it lacks was removed.
// A file without it began while the service could not be read, and what the service holds beside it stays.
const QString kHoldsAllKey = u"Velora.fileHoldsAll"_s;

/// Calls a method of the secret service and hands its answer, an error on failure, to `answered`.
void callService(const QString& path, const QString& interface, const QString& method, const QVariantList& arguments,
                 QObject& context, std::function<void(const QDBusMessage&)> answered) {
  QDBusMessage message = QDBusMessage::createMethodCall(kSecretServiceBusName, path, interface, method);
  message.setArguments(arguments);
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message), &context);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context, [watcher, answered = std::move(answered)] {
    watcher->deleteLater();
    answered(watcher->reply());
  });
}

/// Whether the collection at `path` is locked, false when the service cannot tell.
void askLocked(const QString& path, QObject& context, std::function<void(bool)> answered) {
  callService(path, kPropertiesInterface, u"Get"_s, {kCollectionInterface, u"Locked"_s}, context,
              [answered = std::move(answered)](const QDBusMessage& reply) {
                const QVariant value = reply.arguments().value(0);
                answered(reply.type() == QDBusMessage::ReplyMessage && value.value<QDBusVariant>().variant().toBool());
              });
}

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

/// What a failed job of the keychain library means to the runner. Its library says that no service runs in the bus's
/// own words.
ServiceTrouble troubleOf(QKeychain::Error error, const QString& detail) {
  if (error == QKeychain::NoBackendAvailable || detail.contains(u"not provided by any .service files"_s) ||
      detail.contains(u"org.freedesktop.DBus.Error.ServiceUnknown"_s) ||
      detail.contains(u"org.freedesktop.DBus.Error.NameHasNoOwner"_s)) {
    return ServiceTrouble::Missing;
  }
  if (error == QKeychain::AccessDeniedByUser) {
    return ServiceTrouble::Locked;
  }
  if (detail.contains(u"org.freedesktop.DBus.Error.NoReply"_s) || detail.contains(u"Timeout"_s, Qt::CaseInsensitive) ||
      detail.contains(u"did not receive a reply"_s, Qt::CaseInsensitive)) {
    return ServiceTrouble::Silent;
  }
  return ServiceTrouble::Refused;
}

/// What the runner reads when the sign-ins begin to go to the file at `%@`: short, with what to do.
QString fileNotice(ServiceTrouble trouble) {
  switch (trouble) {
    case ServiceTrouble::Missing:
      return localized(
          u"Your sign-ins are kept in %@, which only you can read, because this desktop has no keyring. "
          u"Start one, such as GNOME Keyring, and Velora moves them there."_s);
    case ServiceTrouble::Locked:
      return localized(
          u"Your sign-ins are kept in %@, which only you can read, because the login keyring is locked. "
          u"Velora moves them there once you unlock it."_s);
    case ServiceTrouble::Silent:
      return localized(
          u"Your sign-ins are kept in %@, which only you can read, because the desktop's keyring did not "
          u"answer. Velora moves them there at its next start."_s);
    case ServiceTrouble::Refused:
      break;
  }
  return localized(
      u"Your sign-ins are kept in %@, which only you can read, because the desktop's keyring refused "
      u"them. Velora tries again at its next start."_s);
}

}  // namespace

SecretStore::SecretStore(QString path) : path_(std::move(path)) {
  const Value contents = readPropertyList(path_);
  secrets_ = contents.toDictionary();
  holdsAll_ = valueForKey(secrets_, kHoldsAllKey).toBool();
  secrets_.erase(kHoldsAllKey);
  if (!contents.isDictionary() && QFile::exists(path_)) {
    logWarning(u"the saved sign-ins could not be read and are kept as %1"_s.arg(setFileAside(path_).value_or(path_)));
  }
}

SecretStore::~SecretStore() {
  // Whoever listened has ended before the store, as the application's window has. The log keeps what is told now.
  problemListener_ = nullptr;
  if (writesUnderway_ == 0) {
    return;
  }
  // The keychain library writes only on the event loop, and what it still has to write would be lost.
  const QDeadlineTimer deadline(kLastWritesMs);
  // Wakes the loop below to look at the time.
  QTimer tick;
  tick.start(kTickMs);
  while (writesUnderway_ > 0 && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
  }
  if (writesUnderway_ > 0) {
    // One waits still, as for the runner's answer to an unlock prompt, and the file keeps what it carries.
    serviceFailed(ServiceTrouble::Silent, u"the secret service did not answer in time"_s);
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
    if (usesService_ && !holdsAll_) {
      // The file is written only when the service has failed, so its secrets are the newer. Those in the service stay
      // beside them: a keyring that was locked read as empty, and a runner who signed in meanwhile signed in to one
      // service, not out of the others. Once the service was read, what is held is all there is, sign-outs included.
      Dictionary secrets = parsePropertyList(job->textData().toUtf8()).value_or(Value()).toDictionary();
      secrets.erase(kHoldsAllKey);
      for (const auto& [key, value] : secrets_) {
        secrets[key] = value;
      }
      secrets_ = std::move(secrets);
    } else {
      serviceTrouble_ = troubleOf(job->error(), job->errorString());
      serviceDetail_ = job->errorString();
    }
    // What was read came from an open keyring, and only a keyring that gave nothing may be a locked one.
    checkLock(job->error() == QKeychain::EntryNotFound, [this, ready] {
      holdsAll_ = holdsAll_ || usesService_;
      if (usesService_ && QFile::exists(path_)) {
        saveToService();
      }
      ready();
    });
  });
  job->start();
}

void SecretStore::checkLock(bool foundNothing, std::function<void()> ready) {
  // The keyring library asks the desktop to unlock a keyring that holds our item, and reads nothing when the runner
  // declines. Only the service can tell that apart from a keyring without it.
  if (!foundNothing) {
    ready();
    return;
  }
  callService(kServicePath, kServiceInterface, u"ReadAlias"_s, {u"default"_s}, jobContext_,
              [this, ready = std::move(ready)](const QDBusMessage& reply) {
                const QString collection = reply.arguments().value(0).value<QDBusObjectPath>().path();
                if (reply.type() != QDBusMessage::ReplyMessage || collection.isEmpty() || collection == u"/"_s) {
                  ready();
                  return;
                }
                askLocked(collection, jobContext_, [this, collection, ready](bool locked) {
                  if (!locked) {
                    ready();
                    return;
                  }
                  keyringLocked(collection);
                  tellIfLockedAway(ready);
                });
              });
}

void SecretStore::keyringLocked(const QString& collection) {
  // Nothing can be read or written there until it is unlocked: new secrets go to the file meanwhile.
  usesService_ = false;
  serviceTrouble_ = ServiceTrouble::Locked;
  serviceDetail_ = u"the login keyring is locked"_s;
  if (lockedCollection_ == collection) {
    return;
  }
  lockedCollection_ = collection;
  hasAskedToUnlock_ = false;
  // Qt hands a bus signal only to a named slot: a timer's relays it. The service tells a change of the keyring, and
  // of its properties, in either of two signals.
  lockRelay_ = std::make_unique<QTimer>();
  lockRelay_->setSingleShot(true);
  lockRelay_->callOnTimeout(&jobContext_, [this] { keyringChanged(lockedCollection_); });
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.connect(kSecretServiceBusName, kServicePath, kServiceInterface, u"CollectionChanged"_s, lockRelay_.get(),
              SLOT(start()));
  bus.connect(kSecretServiceBusName, collection, kPropertiesInterface, u"PropertiesChanged"_s, lockRelay_.get(),
              SLOT(start()));
}

void SecretStore::tellIfLockedAway(std::function<void()> ready) {
  // The service finds a locked item by its attributes, which are those the keychain library gives ours.
  QDBusArgument attributes;
  attributes.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QString>());
  for (const auto& [name, value] : {std::pair(u"server"_s, kServiceName), std::pair(u"user"_s, path_)}) {
    attributes.beginMapEntry();
    attributes << name << value;
    attributes.endMapEntry();
  }
  attributes.endMap();
  callService(kServicePath, kServiceInterface, u"SearchItems"_s, {QVariant::fromValue(attributes)}, jobContext_,
              [this, ready = std::move(ready)](const QDBusMessage& reply) {
                const auto locked = qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().value(1));
                // A file from an earlier start was told of then, and keeps the runner signed in meanwhile.
                if (!locked.isEmpty() && !QFile::exists(path_) && !std::exchange(hasToldOfLock_, true)) {
                  untoldProblem_ = localizedStringWithFormat(
                      localized(u"Your login keyring is locked, so Velora cannot read your sign-ins. Unlock it, as "
                                u"your desktop asks or in its passwords and keys, and Velora signs you back in at "
                                u"once. Until then a sign-in is kept in %@, which only you can read, and moves into "
                                u"the keyring when it is unlocked."_s),
                      path_);
                  logWarning(untoldProblem_);
                  tellProblem();
                }
                ready();
              });
}

void SecretStore::askToUnlock() {
  // The desktop asks the runner for the keyring's password in a prompt of its own, and the keyring's change tells.
  if (lockedCollection_.isEmpty() || std::exchange(hasAskedToUnlock_, true)) {
    return;
  }
  callService(kServicePath, kServiceInterface, u"Unlock"_s,
              {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(lockedCollection_)})}, jobContext_,
              [this](const QDBusMessage& reply) {
                const QString prompt = reply.arguments().value(1).value<QDBusObjectPath>().path();
                if (reply.type() == QDBusMessage::ReplyMessage && !prompt.isEmpty() && prompt != u"/"_s) {
                  callService(prompt, u"org.freedesktop.Secret.Prompt"_s, u"Prompt"_s, {QString()}, jobContext_,
                              [](const QDBusMessage& /*reply*/) {});
                }
              });
}

void SecretStore::keyringChanged(const QString& collection) {
  askLocked(collection, jobContext_, [this, collection](bool locked) {
    if (locked || collection != lockedCollection_) {
      return;
    }
    lockedCollection_.clear();
    lockRelay_.reset();
    readService([this] {
      if (const auto listener = changeListener_; listener && usesService_) {
        listener();
      }
    });
  });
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
    askToUnlock();
  }
}

void SecretStore::saveToFile() {
  const bool begins = !QFile::exists(path_);
  Dictionary contents = secrets_;
  if (holdsAll_) {
    contents[kHoldsAllKey] = true;
  }
  // Written before the runner hears of it, which may be the program's last act.
  if (!writePropertyList(path_, contents, PropertyListFormat::Binary)) {
    logWarning(u"cannot save the sign-ins to %1"_s.arg(path_));
  }
  // The runner hears of it when the file begins, and not at every start that finds it, nor after hearing that the
  // keyring is locked, which said so.
  if (begins && serviceTrouble_ && !hasToldOfLock_) {
    untoldProblem_ = localizedStringWithFormat(fileNotice(*serviceTrouble_), path_);
    logWarning(untoldProblem_ + u" ("_s + serviceDetail_ + u")"_s);
    tellProblem();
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
      serviceFailed(troubleOf(job->error(), job->errorString()), job->errorString());
    } else {
      usesService_ = true;
      QFile::remove(path_);
    }
  });
  job->start();
}

void SecretStore::serviceFailed(ServiceTrouble trouble, const QString& detail) {
  usesService_ = false;
  serviceTrouble_ = trouble;
  serviceDetail_ = detail;
  saveToFile();
}

}  // namespace velora::platform
