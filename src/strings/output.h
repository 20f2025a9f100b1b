// Kept so that includes of it still build: the lines' sink and layout are
// in strings/line_sink.h, and culture's output channels in its own room
// (control/output.h).
#ifndef CULTURE_STRINGS_OUTPUT_H_
#define CULTURE_STRINGS_OUTPUT_H_

#include "strings/line_sink.h"

#endif  // CULTURE_STRINGS_OUTPUT_H_
