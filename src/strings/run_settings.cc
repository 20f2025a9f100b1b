/*
 * Holds the single settings record, handed out read-only or for writing.
 */
#include "strings/run_settings.h"

namespace strings {
namespace {

RunSettings settings;

}  // namespace

const RunSettings& run_settings() { return settings; }

RunSettings& run_settings_to_write() { return settings; }

}  // namespace strings
