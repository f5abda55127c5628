#pragma once
// Sends a support mail: uploads the full diagnostic text as a private paste, then opens the mail
// application with a short form, the paste's address (or the upload's error) and a line for the
// player. The work runs as a routine on a carrier object that survives scene loads and is
// destroyed at the end.
#include <memory>
#include <string>

#include "framework/config/ITagConfigProvider.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class EMail : public engine::Behaviour {
public:
    static void SendSupport(const std::string& userInformation, const std::string& smallUserInformation);
    static void SendFix(const std::string& userInformation, const std::string& smallUserInformation);
    static void Mail(const std::string& source, const std::string& userInformation,
                     const std::string& smallUserInformation);

    static std::string GetMessageText(const std::string& source, const std::string& application,
                                      const std::string& userInformation);
    static std::string GetPastebinText(const std::string& source, const std::string& application,
                                       const std::string& userInformation);
    // URL escaping with every blank as "%20" and a "+" of the text as "%2B".
    static std::string EscapeUrl(const std::string& url);
    // The address from the tag "mail_" + bundle identifier, else the default support address. A text
    // without "@", or one that could add fields to the mail URL ("?", "&", "#", "%", blanks), is not taken.
    static std::string SupportAddress(const ITagConfigProvider* tags);

private:
    static void SendEmail(const std::string& email, const std::string& subject, const std::string& pastebinText,
                          const std::string& messageText);
    engine::Routine SendEmailWithPastebin(std::string email, std::string subject, std::string pastebinText,
                                          std::string messageText);
};
