#pragma once

namespace velora::app {

class AccountKeeper;

/// Brings what an earlier version has stored up to date. Each step runs once in an installation, and the last once for
/// each version.
void runFirstRunUpdates(AccountKeeper& account);

}  // namespace velora::app
