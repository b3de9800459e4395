#pragma once

namespace velora::screens {

/// The alert for a request that needs the network.
void showNotConnectedAlert();

}  // namespace velora::screens
