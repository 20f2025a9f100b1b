#include "worlds/html_format.h"

#include <string>

#include "engine/utf8.h"
#include "strings/entries.h"
#include "strings/keys.h"

namespace worlds {

// Changing a byte of the style sheet changes its hash in the policy too;
// the tests of the page check the two against each other.
const char html_style[] =
    "body{font-family:Georgia,serif;line-height:1.4;max-width:44em;margin:0 auto;padding:1em}"
    "h2{margin-bottom:.4em}section p{margin:.25em 0}"
    "@media print{body{max-width:none}section{break-before:page;page-break-before:always}}";
const char html_security_policy[] =
    "default-src 'none'; style-src 'sha256-gJsEd5N56sJpmX86Frp4lJbDg2bcbMYYtZmFog5VaVs='; base-uri "
    "'none'; form-action 'none'";

namespace {

// C1 controls and noncharacters are parse errors in an HTML document.
bool allowed_in_html(char32_t c) {
  if (c >= 0x80 && c <= 0x9f) return false;
  if (c >= 0xfdd0 && c <= 0xfdef) return false;
  return (c & 0xfffe) != 0xfffe;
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

// A name or location from the list in an isolate of its own, so that a
// right-to-left name keeps its order and leaves the order of what follows
// alone.
std::string isolated(std::string_view field) { return "<bdi>" + html_text(field, true) + "</bdi>"; }

std::string marked_up(std::string_view text) { return html_text(text, true); }

std::string html_heading(const World& world) { return world_heading(world, {isolated, marked_up}); }

void keep_first_text(const char* text, void* title) {
  auto* kept = static_cast<std::string*>(title);
  if (kept->empty()) *kept = text;
}

}  // namespace

std::string html_text(std::string_view text, bool known_utf8) {
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t at = 0; at < text.size();) {
    auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x80) {
      std::size_t length = engine::utf8_sequence_length(text, at);
      if (length == 0 && known_utf8) length = 1;
      if (length == 0 || !allowed_in_html(engine::utf8_character(text.substr(at, length))))
        out += engine::replacement_character;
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

// The page's title is the first line of the header entries, the program's
// own name when there is none.
void HtmlFormat::begin(const DocumentInfo& info) {
  texts_utf8_ = info.string_file_utf8;
  std::string title;
  strings::visit_entry_texts(strings::header_key.key, keep_first_text, &title);
  title = title.substr(0, title.find('\n'));
  if (title.find_first_not_of(" \t") == std::string::npos) title = "culture-worlds";
  put(out_, "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n");
  put(out_, R"(<meta http-equiv="Content-Security-Policy" content=")");
  put(out_, html_security_policy);
  put(out_, "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
  put(out_, "<title>");
  put(out_, html_text(title, texts_utf8_));
  put(out_, "</title>\n<style>");
  put(out_, html_style);
  put(out_, "</style>\n</head>\n<body>\n<nav>\n<ol>\n");
  contents_open_ = true;
}

void HtmlFormat::contents_entry(const World& world, std::size_t number) {
  put(out_, "<li><a href=\"#world-");
  put(out_, std::to_string(number));
  put(out_, "\">");
  put(out_, html_heading(world));
  put(out_, "</a></li>\n");
}

void HtmlFormat::end_contents() {
  if (!contents_open_) return;
  contents_open_ = false;
  put(out_, "</ol>\n</nav>\n");
}

void HtmlFormat::world(const WorldRecord& record) {
  end_contents();
  put(out_, "<section id=\"world-");
  put(out_, std::to_string(record.number));
  put(out_, "\">\n<h2>");
  put(out_, html_heading(record.world));
  put(out_, "</h2>\n");
  for (const AspectTexts& aspect : record.culture)
    put(out_, aspects_.of(aspect, [this](const AspectTexts& a, console::OutputFile& out) {
      for (std::string_view text : a.texts) {
        // Every line that the text prints is a paragraph of its own.
        for (;;) {
          std::size_t lf = text.find('\n');
          put(out, "<p>");
          put(out, html_text(text.substr(0, lf), texts_utf8_));
          put(out, "</p>\n");
          if (lf == std::string_view::npos) break;
          text.remove_prefix(lf + 1);
        }
      }
    }));
  put(out_, "</section>\n");
}

void HtmlFormat::end() {
  end_contents();
  put(out_, "</body>\n</html>\n");
}

}  // namespace worlds
