/*
 * Both functions give the file's lookup two callbacks: one takes an entry's index and sends its
 * prepared bytes unchanged, the other sends plain text through print_line.
 */
#include "strings/line_sink.h"

namespace strings {

void print_entry(const LineSink& out, const StringFile& file, const char* key) {
  file.look_up(
      key, [&](std::size_t i) { out.print_prepared(file.prepared_line(i)); },
      [&](const char* text) { out.print_line(text); });
}

void print_topic(const LineSink& out, const StringFile& file, const char* topic) {
  file.look_up_topic(
      topic, [&](std::size_t i) { out.print_prepared(file.prepared_line(i)); },
      [&](const char* text) { out.print_line(text); });
}

}  // namespace strings
