#include "services/sync/connect_service.h"

#include "platform/text.h"
#include "services/account/config.h"
#include "services/remote/remote_settings.h"

namespace velora::sync {

QString VLConnectService::webURL() {
  const QString path =
      account::CCLocalizedObject(remote::VLSettings::globalSettings().localizedVeloraWebRoots()).toText();
  // Without its slash the path would become part of the host's name.
  return account::CCConfig::sharedConfig().currentEnvironment().veloraBasepath +
         (path.startsWith(u'/') ? path : u"/velora/iphone.jsp"_s);
}

}  // namespace velora::sync
