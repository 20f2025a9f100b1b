#include "documents/html_format.h"

#include <cstdio>
#include <iterator>
#include <span>
#include <string>

#include "engine/shown.h"
#include "engine/utf8.h"

namespace worlds {

// Changing a byte of the style sheet changes its hash in the policy too;
// the tests of the page check the two against each other.
const char html_style[] =
    "body{font-family:Georgia,serif;line-height:1.4;max-width:48em;margin:0 auto;padding:1em}"
    "table{border-collapse:collapse}"
    "th,td{text-align:left;vertical-align:top;padding:0 .8em 0 0}"
    "header dl{display:grid;grid-template-columns:max-content auto;gap:0 1em}dd{margin:0}"
    "h2{font-size:1.15em;margin:1.2em 0 .3em}@page{margin:12mm}"
    "@media print{body{max-width:none;padding:0;font-size:9pt;line-height:1.25}"
    "nav{columns:3;break-after:page}section{break-inside:avoid}h2{margin:.9em 0 .2em}"
    "a{color:inherit;text-decoration:none}}";
const char html_security_policy[] =
    "default-src 'none'; style-src 'sha256-RXF+gOHgGyvHNLfzzAfyeQ7KQXYNDn/fQS7veE/+JKs='; base-uri "
    "'none'; form-action 'none'";

namespace {

// C1 controls and noncharacters are parse errors in an HTML document.
bool allowed_in_html(char32_t c) {
  return !engine::is_c1_control(c) && !engine::is_noncharacter(c);
}

// A bidirectional mark or control, or a line or paragraph separator,
// which the source of the page would otherwise hold unseen.
std::string character_reference(char32_t c) {
  char reference[12];
  std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(c));
  return reference;
}

std::string_view reference_of(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    default:
      return {};
  }
}

// The index's columns, each a field of the world; the last, the region,
// only when the lists give one.
struct IndexColumn {
  const char* heading;
  std::string_view World::*field;
};
constexpr IndexColumn index_columns[] = {{"Name", &World::name},
                                         {"Location", &World::location},
                                         {"Profile", &World::profile},
                                         {"Region", &World::region}};

std::span<const IndexColumn> columns(bool has_regions) {
  return std::span(index_columns).first(std::size(index_columns) - (has_regions ? 0 : 1));
}

// A name, location or region from the list in an isolate of its own, so
// that a right-to-left name keeps its order and leaves the order of what
// follows alone.
std::string isolated(std::string_view field) { return "<bdi>" + html_text(field, true) + "</bdi>"; }

std::string marked_up(std::string_view text) { return html_text(text, true); }

std::string html_heading(const World& world) { return world_heading(world, {isolated, marked_up}); }

}  // namespace

std::string html_text(std::string_view text, bool known_utf8) {
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t at = 0; at < text.size();) {
    auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x80) {
      std::size_t length = engine::utf8_sequence_length(text, at);
      if (length == 0 && known_utf8) length = 1;
      const char32_t c = length == 0 ? 0 : engine::utf8_character(text.substr(at, length));
      if (length == 0 || !allowed_in_html(c))
        out += engine::replacement_character;
      else if (engine::is_hidden_mover(c))
        out += character_reference(c);
      else
        out.append(text.substr(at, length));
      at += length == 0 ? 1 : length;
      continue;
    }
    std::string_view reference = reference_of(text[at]);
    if (!reference.empty())
      out += reference;
    else if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7f)
      out += engine::replacement_character;
    else
      out += text[at];
    ++at;
  }
  return out;
}

void HtmlFormat::begin(const DocumentInfo& info) {
  texts_utf8_ = info.string_file_utf8;
  has_regions_ = info.has_regions;
  const std::string title = html_text(info.title, false);
  put(out_, "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n");
  put(out_, R"(<meta http-equiv="Content-Security-Policy" content=")");
  put(out_, html_security_policy);
  put(out_, "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
  put(out_, "<title>" + title + "</title>\n<style>");
  put(out_, html_style);
  put(out_, "</style>\n</head>\n<body>\n<main>\n<header>\n<h1>" + title + "</h1>\n<dl>\n");
  for (const RunFact& fact : run_facts(info))
    put(out_, std::string("<dt>") + std::string(fact.label) + "</dt><dd>" +
                  html_text(fact.value, false) + "</dd>\n");
  put(out_, "</dl>\n</header>\n<nav aria-label=\"Index\">\n<table>\n<thead>\n<tr>");
  for (const IndexColumn& column : columns(has_regions_))
    put(out_, std::string("<th scope=\"col\">") + column.heading + "</th>");
  put(out_, "</tr>\n</thead>\n<tbody>\n");
  contents_open_ = true;
}

// The first cell that the world fills links to its section.
void HtmlFormat::contents_entry(const World& world, std::size_t number) {
  put(out_, "<tr>");
  bool linked = false;
  for (const IndexColumn& column : columns(has_regions_)) {
    std::string_view field = world.*column.field;
    put(out_, "<td>");
    if (!linked && !field.empty()) {
      put(out_, "<a href=\"#world-" + std::to_string(number) + "\">" + isolated(field) + "</a>");
      linked = true;
    } else {
      put(out_, field.empty() ? std::string() : isolated(field));
    }
    put(out_, "</td>");
  }
  put(out_, "</tr>\n");
}

void HtmlFormat::end_contents() {
  if (!contents_open_) return;
  contents_open_ = false;
  put(out_, "</tbody>\n</table>\n</nav>\n");
}

// A row per line of the texts: the label as the row's heading, or a line
// without one across the row.
void HtmlFormat::culture_line(std::string_view line, console::OutputFile& out) const {
  LabelledLine split = split_label(line);
  if (split.label.empty()) {
    put(out, "<tr><td colspan=\"2\">" + html_text(line, texts_utf8_) + "</td></tr>\n");
    return;
  }
  put(out, "<tr><th scope=\"row\">" + html_text(split.label, texts_utf8_) + "</th><td>" +
               html_text(split.text, texts_utf8_) + "</td></tr>\n");
}

void HtmlFormat::world(const WorldRecord& record) {
  end_contents();
  put(out_, "<section id=\"world-");
  put(out_, std::to_string(record.number));
  put(out_, "\">\n<h2>");
  put(out_, html_heading(record.world));
  put(out_, "</h2>\n<table>\n");
  for (const AspectTexts& aspect : record.culture)
    put(out_, aspects_.of(aspect, [this](const AspectTexts& a, console::OutputFile& out) {
      for (std::string_view text : a.texts) {
        for (;;) {
          std::size_t lf = text.find('\n');
          culture_line(text.substr(0, lf), out);
          if (lf == std::string_view::npos) break;
          text.remove_prefix(lf + 1);
        }
      }
    }));
  put(out_, "</table>\n</section>\n");
}

void HtmlFormat::end() {
  end_contents();
  put(out_, "</main>\n</body>\n</html>\n");
}

}  // namespace worlds
