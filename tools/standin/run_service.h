#pragma once

#include <functional>
#include <map>

#include "net/xml/xml_element.h"
#include "tools/standin/exchange.h"
#include "tools/standin/run_archive.h"

namespace velora::standin {

/// The older web service of docs/service.md, which takes runs and tags from the holder of a pin, and serves the web
/// site's pages.
class RunService : public Service {
public:
  enum class Access { Open, Pin };
  /// The member is the holder of the pin, if any.
  using Handler = std::function<Response(const Request& request, MemberID member)>;

  RunService(MemberDirectory& members, RunArchive& runs);

  void addRoute(const QString& path, Access access, Handler handler);
  /// A reply whose root holds the status "success" and then these elements.
  static Response success(std::list<net::XmlElement> elements = {});
  static Response refusal(int status, const QString& reason);

  Response handle(const Request& request) override;

private:
  Response upload(const Request& request, MemberID member);
  Response setTags(const Request& request, MemberID member);
  Response remove(const Request& request, MemberID member);
  bool belongsToAnother(qint64 runID, MemberID member) const;

  MemberDirectory& members_;
  RunArchive& runs_;
  std::map<QString, std::pair<Access, Handler>> routes_;
};

}  // namespace velora::standin
