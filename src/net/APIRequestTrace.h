#pragma once
#include <map>
#include <string>
#include <string_view>

namespace game {

// The log line of one attempt: the URL, the form text and the request headers, with every secret
// masked. Masked are the values of the headers "Access-Token" and "Api-Hash", the form fields
// "secret", "access_token", "transfer_code" and "transfer_password" wherever they stand, and the rows
// of the user table (records whose "class_name" is "User", which carry the user secret). A form that
// is not JSON is not shown.
class APIRequestTrace {
public:
    static constexpr const char* Mask = "****";

    static std::string Describe(const std::string& url, const std::string& formText,
                                const std::map<std::string, std::string>& headers);
    static std::string MaskForm(const std::string& formText);
    // Free log text masked the same way, for showing and copying it: the value of every name that
    // speaks of a token, a secret, a signature, a cookie, a password, a transfer code or the request
    // hash, written as a JSON member ("name": "value"), a header line (Name: value) or a pair
    // (name=value, as in addresses and cookies), becomes Mask.
    static std::string MaskLogText(std::string_view text);
};

}  // namespace game
