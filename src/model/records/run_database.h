#pragma once

#include <list>

#include "model/store/managed_object_context.h"

class QImage;

namespace velora::net {
class HTTPRequest;
}

namespace velora::model {

/// What the records need of the layers above them. The defaults are those of a user who is signed out and offline.
class RecordsHost {
public:
  virtual ~RecordsHost() = default;

  virtual void clearHistoryCache() {}
  virtual void clearTrashTalkCache() {}

  /// The base path of the account's server environment, the pin that signs its requests, and the session's member id.
  virtual QString veloraBasepath() const { return {}; }
  virtual QString pin() const { return {}; }
  virtual QString storedMemberId() const { return {}; }

  virtual platform::Value remoteSetting(const QString& /*key*/) const { return {}; }

  virtual bool isFileDownloaded(const QString& /*url*/) const { return false; }
  /// Null when the file is missing or no image.
  virtual QImage downloadedImage(const QString& url) const;
  virtual void downloadAvatar(const QString& /*url*/) {}
};

/// The application's store: its runs, their cheers and the Tag games, in Documents/merged_model.sqlite.
class RunDatabase : public platform::Shared<RunDatabase> {
public:
  /// `host` must outlive it. Throws `StartupError` as the context does.
  explicit RunDatabase(RecordsHost& host);
  /// Saves.
  ~RunDatabase();

  static RecordsHost& host() { return shared().host_; }

  /// To be shown to the user unless it is empty.
  const QString& loadProblem() const { return context_.loadProblem(); }

  /// Starts a request whose outcome nobody waits for.
  void send(std::unique_ptr<net::HTTPRequest> request);

private:
  RecordsHost& host_;
  VLManagedObjectContext context_;
  std::list<std::unique_ptr<net::HTTPRequest>> requests_;
};

/// Deletes every game, participant, person and comment, and saves.
void deleteAllTagData();

}  // namespace velora::model
