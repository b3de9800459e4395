#pragma once

#include <memory>

#include "net/http/http_request.h"

/// The bucket of the "storage" service that holds the language packs. Its name and keys are the settings
/// "languagePacks.bucket", "languagePacks.accessKey" and "languagePacks.secretAccessKey": user defaults, or else the
/// entries of the bundled LanguagePackBucket.plist.
namespace velora::voice {

/// Signed, and not yet started.
std::unique_ptr<net::HTTPRequest> makePackRequest(const QString& fileName);

QString packAddress(const QString& fileName);

/// Whether nobody has set the service that holds the packs, so that no download can succeed.
bool hasNoPackService();

}  // namespace velora::voice
