/*
 * Composes a support or rating mail and opens it in the device's mail program through a mailto
 * link. Both public senders meet in Mail, which prepares the address, the subject, a long
 * diagnostics text and a short message. A routine on a temporary game object uploads the long text
 * to a paste service if one is configured, and puts the reply in the mail body. A skipped or
 * failed upload does not stop the mail: the body then states the reason.
 */
#include "services/EMail.h"

#include "framework/config/Configuration.h"
#include "framework/startup/LoadingScreen.h"
#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/ResourcesManager.h"
#include "framework/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/HttpRequest.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/sdk/UrlOpener.h"
#include "services/SupportSettings.h"

using engine::DeviceServices;

namespace {

const Configuration& Config() {
    // Stands in while no Configuration exists, so callers always get a valid reference and simply
    // read default values.
    static const Configuration empty;
    const auto* configuration = Configuration::Instance();
    return configuration ? *configuration : empty;
}

// The developer key travels only over an encrypted link; plain http is for a service on this machine.
bool IsSafeEndpoint(const std::string& endpoint) {
    // rfind with position 0 tests only the start of the string. The match is case-sensitive.
    if (endpoint.rfind("https://", 0) == 0) return true;
    return endpoint.rfind("http://127.0.0.1", 0) == 0 || endpoint.rfind("http://localhost", 0) == 0 ||
           endpoint.rfind("http://[::1]", 0) == 0;
}

}  // namespace

void EMail::SendSupport(const std::string& userInformation, const std::string& smallUserInformation) {
    // The newline ending the source label leaves a blank line after "Support form type:Support",
    // because the next line brings a newline of its own.
    Mail("Support\n", userInformation, smallUserInformation);
}

void EMail::SendFix(const std::string& userInformation, const std::string& smallUserInformation) {
    Mail("Rate\n", userInformation, smallUserInformation);
}

// Falls back to the default address when there is no tag provider, the tag is missing, reading it
// throws, or its text does not pass the check below.
std::string EMail::SupportAddress(const ITagConfigProvider* tags) {
    std::string address;
    if (!tags) return SupportSettings::DefaultSupportAddress;
    try {
        // The key depends on the application: a bundle id of com.example.game looks up
        // "mail_com.example.game".
        if (!tags->TryGetObjectByTag("mail_" + Config().bundleIdentifier, address))
            return SupportSettings::DefaultSupportAddress;
    } catch (const std::exception&) {
        Logger::LogError("The support address tag is not text", LoggerGroups::UNGROUPED);
        return SupportSettings::DefaultSupportAddress;
    }
    // SendEmail puts the address into the link unescaped, so characters with a meaning there have
    // to be refused. A tag ending in "?cc=..." would otherwise add a field to the mail.
    if (address.find('@') == std::string::npos || address.find_first_of("?&#% \t\r\n") != std::string::npos) {
        Logger::LogError("The support address tag is not a plain mail address", LoggerGroups::UNGROUPED);
        return SupportSettings::DefaultSupportAddress;
    }
    return address;
}

void EMail::Mail(const std::string& source, const std::string& userInformation,
                 const std::string& smallUserInformation) {
    const auto& config = Config();
    std::string email = SupportAddress(ResourcesManager::Instance());
    std::string subject = "Support " + config.applicationNameForDialogs;
    std::string application = StringFormat::Format("{0} {1} {2}", config.applicationNameForDialogs,
                                                   config.bundleIdentifier, config.applicationVersion);
    // The full user information goes only to the upload text, the small one into the mail itself.
    SendEmail(email, subject, GetPastebinText(source, application, userInformation),
              GetMessageText(source, application, smallUserInformation));
}

std::string EMail::GetPastebinText(const std::string& source, const std::string& application,
                                   const std::string& userInformation) {
    std::string text = "Support form type:" + source;
    // The newline goes in front of each label, so every call starts a line and leaves the text
    // without a trailing break.
    auto line = [&](const char* label, const std::string& value) { text += "\n" + std::string(label) + value; };
    line("Application:", application);
    line("operatingSystem:", DeviceServices::OperatingSystem());
    line("deviceModel:", DeviceServices::DeviceModel());
    line("deviceName:", DeviceServices::DeviceName());
    line("deviceType:", DeviceServices::DeviceType());
    line("graphicsDeviceID:", std::to_string(DeviceServices::GraphicsDeviceId()));
    line("graphicsDeviceName:", DeviceServices::GraphicsDeviceName());
    line("graphicsDeviceType:", DeviceServices::GraphicsDeviceType());
    line("graphicsDeviceVendor:", DeviceServices::GraphicsDeviceVendor());
    line("graphicsMemorySize:", std::to_string(DeviceServices::GraphicsMemorySize()));
    line("systemMemorySize:", std::to_string(DeviceServices::SystemMemorySize()));
    line("processorCount:", std::to_string(DeviceServices::ProcessorCount()));
    line("processorFrequency:", std::to_string(DeviceServices::ProcessorFrequency()));
    line("processorType:", DeviceServices::ProcessorType());
    return text + "\n" + userInformation + "\n";
}

std::string EMail::GetMessageText(const std::string& source, const std::string& application,
                                  const std::string& userInformation) {
    return "Support form type:" + source + "\nApplication:" + application +
           "\noperatingSystem:" + DeviceServices::OperatingSystem() + "\n" + userInformation + "\n";
}

// Percent-encodes byte by byte and keeps only letters, digits and - _ . ~ as they are. "&" is 0x26
// and becomes "%26"; a two-byte UTF-8 character becomes two groups, such as "%C3%A9".
std::string EMail::EscapeUrl(const std::string& url) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: bytes above 127 would be negative as plain char, which isalnum
    // does not accept and which would give a negative index into hex.
    for (unsigned char c : url) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void EMail::SendEmail(const std::string& email, const std::string& subject, const std::string& pastebinText,
                      const std::string& messageText) {
    auto* carrier = engine::GameObject::Create("EMail");
    // Keeps the carrier alive if the scene changes while the upload is still running.
    engine::DontDestroyOnLoad(carrier);
    auto* mail = carrier->AddComponent<EMail>();
    mail->StartRoutine(mail->SendEmailWithPastebin(email, subject, pastebinText, messageText));
}

// The strings are taken by value because the routine outlives the call that starts it; references
// to the caller's strings would dangle after the first suspension.
engine::Routine EMail::SendEmailWithPastebin(std::string email, std::string subject, std::string pastebinText,
                                             std::string messageText) {
    if (auto* loading = LoadingScreen::Instance()) loading->ShowWaitView();
    std::string body = messageText + "\n";
    const std::string& endpoint = SupportSettings::PasteEndpoint;
    // The checks run from endpoint to key, and the first that applies leaves its note in the body
    // and skips the upload.
    if (endpoint.empty()) {
        body += "The paste service is not configured";
    } else if (!IsSafeEndpoint(endpoint)) {
        body += "The paste service address is not https";
    } else if (SupportSettings::PasteDevKey.empty()) {
        // The service refuses every upload without a key: no point in making the player wait for it.
        engine::Log::Warning("Support mail: no paste service key, the diagnostics are not uploaded");
        body += "The paste service key is not configured";
    } else {
        auto request = engine::HttpRequest::PostForm(endpoint + SupportSettings::PastePath,
                                                     {{"api_option", "paste"},
                                                      {"api_paste_private", "2"},
                                                      {"api_dev_key", SupportSettings::PasteDevKey},
                                                      {"api_paste_expire_date", "1M"},
                                                      {"api_paste_code", pastebinText}},
                                                     SupportSettings::UploadTimeoutSeconds);
        // Suspends here until the request finishes, with the wait view still showing.
        co_await request;
        // A transport error comes first, as there is no useful status then. An HTTP error adds
        // code and text, for example "HTTP 403 " and the reply; otherwise the reply goes in alone.
        if (!request->Error().empty()) body += request->Error();
        else if (request->IsHttpError()) body += "HTTP " + std::to_string(request->ResponseCode()) + " " + request->Text();
        else body += request->Text();
    }
    body += "\nPlease type below the line\n--------------------------\n\n";
    // Subject and body are escaped separately, so an "&" or line break in them can't be read as
    // part of the link: a line break becomes "%0A".
    engine::UrlOpener::Open("mailto:" + email + "?subject=" + EscapeUrl(subject) + "&body=" + EscapeUrl(body));
    // The loading screen is looked up again because it may have changed during the wait.
    if (auto* loading = LoadingScreen::Instance()) loading->HideWaitView();
    // Comes last, since the routine belongs to a component on this object.
    engine::Destroy(gameObject());
}
