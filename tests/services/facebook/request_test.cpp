/*
 * Checks the Facebook request class without an app or a network: how parameters become an address
 * or a form body, and which replies count as errors.
 */
#include <gmock/gmock.h>

#include "platform/text.h"
#include "services/facebook/client/facebook_request.h"

namespace velora::facebook {
namespace {

TEST(FacebookRequestTest, SendsTextsInTheQueryAndBeforeTheFilesInTheBody) {
  const Parameters params{{u"file"_s, QByteArray("bytes")}, {u"message"_s, u"a b&ü"_s}};
  // The file is left out of the address. The existing query is continued with &, and ü becomes its
  // two UTF-8 bytes, %C3%BC.
  EXPECT_EQ(serializeURL(u"https://h/p?x=1"_s, params, "POST"), u"https://h/p?x=1&message=a%20b%26%C3%BC"_s);
  EXPECT_EQ(serializeURL(u"https://h/p"_s, {}), u"https://h/p?"_s);
  // The text part comes first although the file is listed first in the parameters. The long
  // boundary is shortened to "B" for comparison.
  QByteArray body = FacebookRequest({}, params, "POST", nullptr).generatePostBody();
  EXPECT_EQ(
      body.replace("7kQ2mVx9RbT4wLc8ZpN5hYd3GsJ6uAe1FoK0iXq7", "B").toStdString(),
      "--B\r\nContent-Disposition: form-data; name=\"message\"\r\n\r\na b&ü\r\n--B\r\n"
      "Content-Disposition: form-data; filename=\"file\"\r\nContent-Type: content/unknown\r\n\r\nbytes\r\n--B\r\n");
}

TEST(FacebookRequestTest, FindsErrorsInTheBody) {
  // Zero means that no error was found, which includes bodies that are not JSON. An "error" member
  // outranks error_code, giving 10000 rather than 4, and a code sent as text is read as a number.
  const std::pair<const char*, int> kErrorCodes[] = {
      {"true", 0},
      {"[1]", 0},
      {"<html>", 0},
      {"false", 10000},
      {R"({"error":{},"error_code":4})", 10000},
      {R"({"error_code":"190"})", 190},
      {R"({"error_msg":"no"})", 10000},
      {R"({"error_reason":"no"})", 10000},
  };
  for (const auto& [body, code] : kErrorCodes) {
    const auto parsed = FacebookRequest::parseJsonResponse(body);
    const auto* error = std::get_if<FacebookError>(&parsed);
    EXPECT_EQ(error ? error->code : 0, code) << body;
  }
}

}  // namespace
}  // namespace velora::facebook
