#pragma once

namespace velora::screens {

/// The alert for a request that needs the network.
void showNotConnectedAlert();

/// The alert for a run that cannot be uploaded for want of the network; with no service set, how to set one.
void showOfflineUploadAlert();

}  // namespace velora::screens
