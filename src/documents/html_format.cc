#include "documents/html_format.h"

#include <cstdio>
#include <iterator>
#include <span>
#include <string>

#include "documents/selection.h"
#include "documents/sha256.h"
#include "engine/shown.h"
#include "engine/utf8.h"

namespace documents {

// Printed: two columns of worlds to a portrait page, each world whole in
// its column, the index in three columns that never break a location or a
// profile, each map on a page of its own, and every page numbered.
const char html_style[] =
    "body{font-family:Georgia,serif;line-height:1.4;max-width:48em;margin:0 auto;padding:1em}"
    "table{border-collapse:collapse}"
    "th,td{text-align:left;vertical-align:top;padding:0 .8em 0 0}"
    "header dl{display:grid;grid-template-columns:max-content auto;gap:0 1em}dd{margin:0}"
    "h2{font-size:1.15em;margin:1.2em 0 .3em}nav td+td{white-space:nowrap}"
    "figure.map{margin:1em 0}svg.map{display:block;width:100%;height:auto}"
    "svg.map a:focus{outline:2px solid #000}"
    "@page{size:portrait;margin:13mm 10mm 12mm;"
    "@bottom-center{content:counter(page) \" / \" counter(pages);font:8pt Georgia,serif}}"
    "@media print{body{max-width:none;padding:0;font-size:7.5pt;line-height:1.15}"
    "nav{columns:3;column-gap:4mm;break-after:page}nav table{font-size:7pt}"
    ".worlds{columns:2;column-gap:5mm}section{break-inside:avoid}"
    "h2{font-size:1.1em;margin:.5em 0 .15em}section th,section td{padding:0 .5em 0 0}"
    "h2.part{break-before:page;margin:0 0 .3em}figure.map{break-after:page;margin:0}"
    "svg.map{max-height:232mm}a{color:inherit;text-decoration:none}}";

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

// A cell of the index: an unnamed world's Name is what its heading calls
// it, as "Fore 0103".
std::string index_cell(const World& world, const IndexColumn& column) {
  if (column.field == &World::name) return world_display_name(world, {isolated, marked_up});
  std::string_view field = world.*column.field;
  return field.empty() ? std::string() : isolated(field);
}

// A character as a CSS escape: its code in hexadecimal and a blank.
std::string css_escape(char32_t c) {
  char escape[12];
  std::snprintf(escape, sizeof escape, "\\%X ", static_cast<unsigned>(c));
  return escape;
}

// Walks text for the escapers below, a character at a time: a byte that
// begins no UTF-8 sequence (unless known_utf8 says the text is UTF-8), a
// C1 control or a noncharacter becomes U+FFFD, a hidden mover goes to
// mover, any other character of two or more bytes stays, and each ASCII
// byte goes to ascii.
template <typename Mover, typename Ascii>
std::string escape_each(std::string_view text, bool known_utf8, Mover mover, Ascii ascii) {
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ascii(out, text[at]);
      ++at;
      continue;
    }
    std::size_t length = engine::utf8_sequence_length(text, at);
    if (length == 0 && known_utf8) length = 1;
    const char32_t c = length == 0 ? 0 : engine::utf8_character(text.substr(at, length));
    if (length == 0 || !allowed_in_html(c))
      out += engine::replacement_character;
    else if (engine::is_hidden_mover(c))
      out += mover(c);
    else
      out.append(text.substr(at, length));
    at += length == 0 ? 1 : length;
  }
  return out;
}

// text as a CSS string's contents: quotes, backslashes, markup characters,
// controls and the hidden movers as escapes, so that the string can
// neither end early nor end the style element, and the source holds
// nothing unseen; a byte that begins no UTF-8 sequence, a C1 control or a
// noncharacter as U+FFFD, as html_text has them.
std::string css_string(std::string_view text) {
  return escape_each(text, false, css_escape, [](std::string& out, char c) {
    const auto byte = static_cast<unsigned char>(c);
    const bool markup = std::string_view("\"\\<>&'").find(c) != std::string_view::npos;
    if (byte < 0x20 || byte == 0x7f || markup)
      out += css_escape(byte == 0 ? 0xfffd : byte);
    else
      out += c;
  });
}

}  // namespace

std::string html_text(std::string_view text, bool known_utf8) {
  return escape_each(text, known_utf8, character_reference, [](std::string& out, char c) {
    const auto byte = static_cast<unsigned char>(c);
    std::string_view reference = reference_of(c);
    if (!reference.empty())
      out += reference;
    else if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7f)
      out += engine::replacement_character;
    else
      out += c;
  });
}

std::string html_style_sheet(std::string_view title) {
  return std::string(html_style) + "@page{@top-center{content:\"" + css_string(title) +
         "\";font:italic 8pt Georgia,serif}}";
}

std::string html_security_policy(std::string_view sheet) {
  return "default-src 'none'; style-src 'sha256-" + sha256_base64(sheet) +
         "'; base-uri 'none'; form-action 'none'";
}

void HtmlFormat::begin(const DocumentInfo& info) {
  texts_utf8_ = info.string_file_utf8;
  has_regions_ = info.has_regions;
  if (info.strings != nullptr) atlas_.emplace(info, info.map_aspect);
  title_ = std::string(info.title);
  columns_ = info.columns;
  const std::string title = html_text(info.title, false);
  put(out_, "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n");
  const std::string sheet = html_style_sheet(info.title);
  put(out_, R"(<meta http-equiv="Content-Security-Policy" content=")");
  put(out_, html_security_policy(sheet));
  put(out_, "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
  put(out_, "<title>" + title + "</title>\n<style>");
  put(out_, sheet);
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
  if (atlas_) atlas_->add(world, "#world-" + std::to_string(number));
  put(out_, "<tr>");
  bool linked = false;
  for (const IndexColumn& column : columns(has_regions_)) {
    const std::string cell = index_cell(world, column);
    put(out_, "<td>");
    if (!linked && !cell.empty()) {
      put(out_, "<a href=\"#world-" + std::to_string(number) + "\">" + cell + "</a>");
      linked = true;
    } else {
      put(out_, cell);
    }
    put(out_, "</td>");
  }
  put(out_, "</tr>\n");
}

void HtmlFormat::end_contents() {
  if (!contents_open_) return;
  contents_open_ = false;
  put(out_, "</tbody>\n</table>\n</nav>\n");
  if (atlas_) atlas_->tell_warnings();
}

// A row per line of the texts: the label as the row's heading, or a line
// without one across the row.
void HtmlFormat::culture_line(std::string_view line, console::OutputFile& out,
                              std::string_view mark) const {
  LabelledLine split = split_label(line);
  if (split.label.empty()) {
    put(out, "<tr><td colspan=\"2\">" + html_text(line, texts_utf8_) + std::string(mark) +
                 "</td></tr>\n");
    return;
  }
  put(out, "<tr><th scope=\"row\">" + html_text(split.label, texts_utf8_) + "</th><td>" +
               html_text(split.text, texts_utf8_) + std::string(mark) + "</td></tr>\n");
}

void HtmlFormat::put_map(std::span<const MapWorld> worlds, const MapFrame& frame,
                         const std::string& title) {
  const std::string id = "map-" + std::to_string(++maps_);
  put(out_, "<figure class=\"map\">\n" + hex_map_svg(worlds, frame, atlas_->legend(), {title, id}) +
                "</figure>\n");
}

void HtmlFormat::open_worlds() {
  if (worlds_open_) return;
  worlds_open_ = true;
  put(out_, "<div class=\"worlds\">\n");
}

void HtmlFormat::close_worlds() {
  if (!worlds_open_) return;
  worlds_open_ = false;
  put(out_, "</div>\n");
}

// "Deneb, subsector A", "Subsector A", or the document's title for the
// region as a whole.
std::string HtmlFormat::part_name(char letter) const {
  std::string region = has_regions_ && !region_.empty() ? region_ : std::string();
  if (letter == 0) return region.empty() ? title_ : region;
  std::string subsector = std::string(region.empty() ? "Subsector " : ", subsector ") + letter;
  return region + subsector;
}

void HtmlFormat::begin_region(std::string_view region) {
  close_worlds();
  any_world_ = true;
  region_ = std::string(region);
  subsector_ = 0;
  region_worlds_ = atlas_ ? atlas_->region(region) : std::vector<MapWorld>{};
  split_ = MapAtlas::subsectors_of(region_worlds_).size() > 1;
  if (has_regions_)
    put(out_, "<h2 class=\"part\">" +
                  (region.empty() ? std::string("Worlds without a region") : isolated(region)) +
                  "</h2>\n");
  if (!region_worlds_.empty())
    put_map(region_worlds_, MapAtlas::frame_of(region_worlds_), "Map of " + part_name(0));
}

// The worlds outside the sector come last, under a heading of their own.
void HtmlFormat::begin_subsector(char letter) {
  close_worlds();
  subsector_ = letter;
  if (letter == 0) {
    put(out_, "<h2 class=\"part\">Off the map</h2>\n");
    return;
  }
  put(out_, "<h2 class=\"part\">" + html_text(part_name(letter), false) + "</h2>\n");
  put_map(MapAtlas::in_subsector(region_worlds_, letter), subsector_frame(letter),
          "Map of " + part_name(letter));
}

void HtmlFormat::place(const World& world) {
  if (!any_world_ || world.region != region_) begin_region(world.region);
  if (split_ && subsector_of(world.location) != subsector_)
    begin_subsector(subsector_of(world.location));
  open_worlds();
}

void HtmlFormat::world(const WorldRecord& record) {
  end_contents();
  place(record.world);
  put(out_, "<section id=\"world-");
  put(out_, std::to_string(record.number));
  put(out_, "\">\n<h2>");
  put(out_, html_heading(record.world));
  put(out_, "</h2>\n<table>\n");
  // The world's facts head its table, labelled as the culture's lines are.
  world_facts(record.world, columns_, facts_);
  for (const auto& [heading, value] : facts_)
    put(out_, "<tr><th scope=\"row\">" + isolated(heading) + "</th><td>" + isolated(value) +
                  "</td></tr>\n");
  for (const AspectTexts& aspect : record.culture)
    put(out_, aspects_.of(aspect, [this](const AspectTexts& a, console::OutputFile& out) {
      const std::string chosen = " <em>" + std::string(chosen_mark) + "</em>";
      bool marked = !a.chosen;
      for (std::string_view text : a.texts) {
        for (;;) {
          std::size_t lf = text.find('\n');
          culture_line(text.substr(0, lf), out, marked ? std::string_view() : chosen);
          marked = true;
          if (lf == std::string_view::npos) break;
          text.remove_prefix(lf + 1);
        }
      }
    }));
  put(out_, "</table>\n</section>\n");
}

void HtmlFormat::end() {
  end_contents();
  close_worlds();
  put(out_, "</main>\n</body>\n</html>\n");
}

}  // namespace documents
