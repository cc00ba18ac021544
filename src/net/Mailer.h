#pragma once
#include <string>
#include <string_view>

namespace game {

// The contact mail to support: the device's mail application opened on a message to the support
// address, prefilled with what support needs to find the player (operating system, device model, app
// version, and the code of the player's reference code and installed data versions). The support
// address is a setting of the build: the configuration value "support_mail_address".
class Mailer {
public:
    static constexpr const char* ConfigurationKey = "support_mail_address";
    static constexpr const char* Subject = "ポルカノお問い合わせ";
    // Stands for the reference code while the User table has no row.
    static constexpr const char* NoUserReferenceCode = "User data is not created.";

    // The mail's body text, before encoding. `additionalInformation` ends it, on a line of its own
    // (an empty line when it is empty).
    static std::string Body(std::string_view additionalInformation);
    // The whole "mailto:" link, subject and body percent-encoded as URI data (UTF-8, RFC 3986).
    static std::string Link(std::string_view additionalInformation);
    // Hands the link to the platform's URL opener. Reports nothing; without a configured support
    // address the error goes to the log and nothing is opened.
    static void ContactUs(std::string_view additionalInformation = {});
};

}  // namespace game
