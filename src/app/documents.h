#pragma once

namespace velora::app {

/// Earlier versions kept downloads and upload files in Documents, where they were backed up for nothing.
void migrateDocumentsToCache();

/// The routes that were downloaded for the signed-in user's runs.
void removeRunDetailsJSON();

bool appHasVessaAssets();
void removeAllEnglishAssets();

}  // namespace velora::app
