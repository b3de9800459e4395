#pragma once

#include <QString>

namespace velora::social_login {

/// The method as the service names it, without the slash that a caller may put in front.
QString methodName(QString method);
/// "identity.login", "/identity.login" and "login" name the same method. Each namespace is a service of its own, such
/// as "social-identity".
QString methodAddress(QString method);
/// Where the user picks a network.
QString providerPageAddress();
/// Where the service's pages go when they are done. It is never loaded.
QString redirectAddress();

}  // namespace velora::social_login
