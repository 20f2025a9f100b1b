/*
 * Holds the table of output formats, one entry each, with the properties in which they differ and,
 * for those written as one document, the function that creates the writer. A caller lists the
 * entries or finds one by name, then works from its fields. The entry for notes names no such
 * function.
 */
#include "documents/formats.h"

#include "documents/html_format.h"
#include "documents/json_format.h"
#include "documents/markdown_format.h"
#include "documents/tables_format.h"
#include "documents/text_format.h"

namespace documents {
namespace {

// Gives each format class a function of one and the same signature, so that the constant table can
// hold them side by side.
template <typename Format>
std::unique_ptr<DocumentFormat> make(console::OutputFile& out) {
  return std::make_unique<Format>(out);
}

// In the order of --help and of the formats that a wrong --format is told.
constexpr FormatEntry entries[] = {
    {.name = "text",
     .help = "text (the default)",
     .keeps_bytes = true,
     .document = make<TextFormat>},
    {.name = "markdown", .help = "markdown", .document = make<MarkdownFormat>},
    {.name = "html", .help = "html", .document = make<HtmlFormat>},
    {.name = "json",
     .help = "json",
     .text_place = {"string", "strings", "the document"},
     .document = make<JsonFormat>},
    {.name = "tables",
     .help = "tables (the string file's aspects as roll tables, no list)",
     .writes = "the string file's aspect tables",
     .reads_lists = false,
     .output = Output::document_or_folder,
     .text_place = {"result", "results", "the tables"},
     .missing_keys = tables_missing_keys,
     .document = make<TablesFormat>},
    {.name = "notes",
     .help = "notes (a note per world into the --output folder)",
     .writes = "a note per world",
     .output = Output::folder,
     .text_place = {"line", "lines", "the notes"}},
};

}  // namespace

std::span<const FormatEntry> formats() { return entries; }

// The name must match exactly, case included; an unknown one gives null. The entry belongs to the
// table, which lasts as long as the program.
const FormatEntry* find_format(std::string_view name) {
  for (const FormatEntry& entry : entries)
    if (entry.name == name) return &entry;
  return nullptr;
}

}  // namespace documents
