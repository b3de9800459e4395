#pragma once

#include <set>

#include "diagnostics/beta_testing/network/run_loop_operation.h"
#include "net/http/http_request.h"

class QIODevice;

namespace velora::beta_testing {

/// One request, which follows no redirect, and whose reply is checked for its size, status and type.
class BetaHTTPOperation : public BetaRunLoopOperation {
public:
  struct Options {
    /// Empty stands for 200 to 299, and for any type.
    std::set<int> acceptableStatusCodes;
    std::set<QByteArray> acceptableContentTypes;
    /// Room made for a body of untold length.
    qsizetype defaultResponseSize = 256 * 1024;
    /// A longer body fails the request as soon as it is told or has come this far.
    qsizetype maximumResponseSize = 1 << 20;
    /// Takes an acceptable body, of any size and as it comes, in place of `responseBody`.
    std::shared_ptr<QIODevice> responseOutputStream;
    /// Answers a server's challenge with the value of an Authorization header, or with nothing. It is asked once.
    std::function<QByteArray(const QByteArray& challenge)> authenticationDelegate;
  };

  /// A GET.
  explicit BetaHTTPOperation(const QString& url) : request_(url) {}
  static std::shared_ptr<BetaHTTPOperation> forJSONPost(const QString& url, const QByteArray& payload);
  static std::shared_ptr<BetaHTTPOperation> forMsgPackPost(const QString& url, const QByteArray& payload);

  /// Does nothing once the operation has started.
  void setOptions(Options options);

  /// With the reply's status and headers, once there is one.
  const net::HTTPRequest& request() const { return request_; }
  const std::optional<QByteArray>& responseBody() const { return responseBody_; }
  bool isStatusCodeAcceptable() const;
  bool isContentTypeAcceptable() const;

private:
  void operationDidStart() override;
  void operationWillFinish() override;
  bool answersChallenge();
  // Each of these answers false once it has finished the operation, which may then be gone.
  bool takeData(const QByteArray& piece);
  bool startGathering();
  bool writeToStream(const QByteArray& piece);
  /// Answers the error's code, or 0.
  int takeReply();

  net::HTTPRequest request_;
  Options options_;
  bool firstData_ = true;
  bool streamsBody_ = false;
  QByteArray dataAccumulator_;
  std::optional<QByteArray> responseBody_;
};

}  // namespace velora::beta_testing
