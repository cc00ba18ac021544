/*
 * Builds log text in which credentials are replaced by Mask. Describe assembles a request's text,
 * masking headers by exact name and the form through MaskForm, which parses it and masks by field
 * name at every depth. MaskLogText takes text of no fixed shape, so it matches patterns instead.
 */
#include "net/APIRequestTrace.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>
#include <string_view>

#include "net/JsonFields.h"

namespace game {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test must come first, because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsSecretHeader(std::string_view name) {
    return EqualsIgnoringCase(name, "Access-Token") || EqualsIgnoringCase(name, "Api-Hash");
}

bool IsSecretField(std::string_view name) {
    static constexpr std::array<std::string_view, 4> names = {"secret", "access_token", "transfer_code",
                                                              "transfer_password"};
    return std::find(names.begin(), names.end(), name) != names.end();
}

void MaskJson(ojson& json) {
    if (json.is_array()) {
        for (auto& element : json) MaskJson(element);
        return;
    }
    if (!json.is_object()) return;
    auto className = json.find("class_name");
    // Settled before the loop, so "values" is masked even when it precedes "class_name". In a
    // "User" object the whole "values" or "records" subtree becomes one Mask string; elsewhere
    // both are searched recursively.
    bool userRow = className != json.end() && className->is_string() && *className == "User";
    for (auto& [key, value] : json.items()) {
        if (IsSecretField(key) || (userRow && (key == "values" || key == "records"))) {
            value = APIRequestTrace::Mask;
        } else {
            MaskJson(value);
        }
    }
}

}  // namespace

std::string APIRequestTrace::MaskForm(const std::string& formText) {
    // With exceptions off, a failed parse yields a discarded value, and the raw text is not
    // echoed.
    ojson json = ojson::parse(formText, nullptr, false);
    if (json.is_discarded()) return "(not JSON)";
    MaskJson(json);
    return json.dump(-1, ' ', false, ojson::error_handler_t::replace);
}

std::string APIRequestTrace::MaskLogText(std::string_view text) {
    // A name holding one of the secret words, among other name characters.
    static const std::string name =
        "[A-Za-z0-9_-]*(?:token|secret|signature|cookie|password|transfer_code|api[-_]hash|policy|key-pair-id)"
        "[A-Za-z0-9_-]*";
    constexpr auto flags = std::regex::ECMAScript | std::regex::icase;
    static const std::regex json("(\"" + name + "\"\\s*:\\s*)(\"(?:[^\"\\\\]|\\\\.)*\"|[^,}\\]\\s]+)", flags);
    // Masks to the end of the line, so values with spaces or semicolons go entirely; the newline
    // stays for the next header's match.
    static const std::regex header("(^|\n)([ \t]*" + name + "[ \t]*:[ \t]*)[^\n]*", flags);
    // Stops at a separator: "token=abc&page=2" keeps "&page=2".
    static const std::regex pair("(" + name + "=)[^&;,\\s\"]*", flags);
    std::string masked(text);
    masked = std::regex_replace(masked, json, std::string("$1\"") + Mask + "\"");
    masked = std::regex_replace(masked, header, std::string("$1$2") + Mask);
    masked = std::regex_replace(masked, pair, std::string("$1") + Mask);
    return masked;
}

std::string APIRequestTrace::Describe(const std::string& url, const std::string& formText,
                                      const std::map<std::string, std::string>& headers) {
    std::string text = "API request POST " + url + "\nform: " + MaskForm(formText) + "\nheaders:";
    for (const auto& [name, value] : headers) {
        text += "\n  " + name + ": " + (IsSecretHeader(name) ? std::string(Mask) : value);
    }
    return text;
}

}  // namespace game
