#pragma once

#include <map>
#include <optional>
#include <variant>

#include <QImage>
#include <QString>

namespace velora::facebook {

/// Texts, and files to upload.
using Parameters = std::map<QString, std::variant<QString, QByteArray, QImage>>;

/// Where a dialog's page goes when it has done its work.
inline const QString kDialogSuccessAddress = QStringLiteral("fbconnect://success");

// Each ends in a slash. The services' names are "facebook-graph", "facebook-api" and "facebook".
QString graphBase();
QString restBase();
QString dialogBase();

/// The text as one segment of a path, whatever it holds.
QString pathSegment(const QString& text);
/// Where anybody can fetch that person's picture.
QString profilePictureAddress(const QString& personId);

/// Appends the texts to the address's query; files are left out.
QString serializeURL(const QString& base, const Parameters& parameters, const QByteArray& httpMethod = "GET");
/// Decodes "a=1&b=2". A piece without "=" is skipped.
std::map<QString, QString> parseURLParams(const QString& text);
/// The decoded text between the first `needle` and the next "&".
std::optional<QString> getStringFromUrl(const QString& url, const QString& needle);

}  // namespace velora::facebook
