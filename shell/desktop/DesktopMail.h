#pragma once

#include <string>

namespace mibbo::desktop {

// An e-mail as a MIME message (.eml) that any mail program opens as a draft.
struct MailDraft {
  std::string to;
  std::string subject;
  std::string body;
  std::string attachmentPath;  // "" or a file to attach
};

class DesktopMail {
 public:
  static constexpr std::size_t kMaxAttachmentBytes = 25 * 1024 * 1024;

  // From the shell's argument text: to "|" subject "|" body "|" attachment, trailing fields
  // optional (the body may not contain "|").
  static MailDraft parse(const std::string& fields);
  // The message. Header values lose their line breaks, so no field can add headers; an attachment
  // that cannot be read (or is too large) is left out.
  static std::string compose(const MailDraft& draft, const std::string& boundary);
  static std::string base64(const std::string& bytes);  // lines of 76 characters
};

}  // namespace mibbo::desktop
