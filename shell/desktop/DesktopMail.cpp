/*
 * Builds the text of an e-mail draft from one packed string. parse splits the string into a
 * MailDraft, and compose turns that into headers, a text part and, when the file can be read, a
 * base64 attachment part. The functions keep no state between calls; the only outside thing
 * touched is the attachment file, which is read whole into memory.
 */
#include "DesktopMail.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace mibbo::desktop {
namespace {

// One line of a header: line breaks become blanks, so no field can add headers; text that is not
// plain ASCII becomes a UTF-8 encoded word.
std::string headerValue(std::string value) {
  for (char& c : value) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  const bool ascii = std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return value;
  // base64 wraps its output and ends it with a line break, and an encoded word must stay on one
  // line, so the breaks are taken out again.
  std::string encoded = DesktopMail::base64(value);
  std::erase(encoded, '\r');
  std::erase(encoded, '\n');
  return "=?UTF-8?B?" + encoded + "?=";
}

std::optional<std::string> readAttachment(const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
  // The size is checked before the file is opened, so an oversized file is never loaded. A failed
  // size query sets error and also ends here.
  if (std::filesystem::file_size(path, error) > DesktopMail::kMaxAttachmentBytes || error) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string mediaType(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  if (extension == ".png") return "image/png";
  if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
  return "application/octet-stream";
}

std::string attachmentPart(const std::string& path, const std::string& bytes) {
  std::string name = headerValue(std::filesystem::path(path).filename().string());
  // Runs after the encoding; base64 digits hold neither character, so an encoded word passes
  // unchanged.
  std::erase_if(name, [](char c) { return c == '"' || c == '\\'; });  // it stands between quotes
  return "Content-Type: " + mediaType(path) + "; name=\"" + name + "\"\r\n" +
         "Content-Disposition: attachment; filename=\"" + name + "\"\r\n" +
         "Content-Transfer-Encoding: base64\r\n\r\n" + DesktopMail::base64(bytes);
}

}  // namespace

// Cuts at each bar: "a|b" gives to "a" and subject "b", and the resize fills body and attachment
// with "". Fields after the fourth are dropped.
MailDraft DesktopMail::parse(const std::string& fields) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t bar = fields.find('|'); bar != std::string::npos; bar = fields.find('|', start)) {
    parts.push_back(fields.substr(start, bar - start));
    start = bar + 1;
  }
  parts.push_back(fields.substr(start));
  parts.resize(std::max<std::size_t>(parts.size(), 4));
  return {parts[0], parts[1], parts[2], parts[3]};
}

std::string DesktopMail::compose(const MailDraft& draft, const std::string& boundary) {
  std::string mail = "To: " + headerValue(draft.to) + "\r\nSubject: " + headerValue(draft.subject) +
                     "\r\nMIME-Version: 1.0\r\nX-Unsent: 1\r\n" +
                     "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
  mail += "--" + boundary + "\r\nContent-Type: text/plain; charset=utf-8\r\n" +
          "Content-Transfer-Encoding: 8bit\r\n\r\n" + draft.body + "\r\n";
  // The part ends in a line break even for an empty file, whose blank header line comes last, so
  // the closing boundary starts on its own line.
  if (std::optional<std::string> bytes = readAttachment(draft.attachmentPath)) {
    mail += "--" + boundary + "\r\n" + attachmentPart(draft.attachmentPath, *bytes);
  }
  return mail + "--" + boundary + "--\r\n";
}

std::string DesktopMail::base64(const std::string& bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Three bytes form a 24-bit group that is read as four 6-bit digits. A short last group is
  // padded: "M" becomes "TQ==" and "Ma" becomes "TWE=".
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = std::uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
    if (n > 1) group |= std::uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (n > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    out += n > 1 ? kDigits[(group >> 6) & 63] : '=';
    out += n > 2 ? kDigits[group & 63] : '=';
    if ((i / 3 + 1) % 19 == 0) out += "\r\n";  // 19 groups = 76 characters
  }
  // Ends a partly filled last line; a full one already has its break, and empty input stays empty.
  if (!out.empty() && out.back() != '\n') out += "\r\n";
  return out;
}

}  // namespace mibbo::desktop
