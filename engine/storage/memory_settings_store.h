#pragma once

#include "engine/storage/cached_settings_store.h"

namespace engine {

// Keeps settings in memory only: for tests, and for a session whose data dir cannot be written.
class MemorySettingsStore final : public CachedSettingsStore {};

}  // namespace engine
