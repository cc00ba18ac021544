// Starts the test server as a child process and talks to it with plain libcurl, signing API requests the way the
// client's protocol says, without any of the client's code.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace testserver_tests {

using ojson = nlohmann::ordered_json;

struct HttpResult {
    int curlCode = 0;  // CURLE_OK when an answer arrived
    long status = 0;
    std::string body;
    ojson Json() const { return ojson::parse(body, nullptr, false); }
};

struct ApiOptions {
    std::string accessToken;
    int masterDataVersion = 0;
    int assetBundleVersion = 0;
    std::string clientVersion = "1.0.0";
    // Overrides of the signature: the header is left out when omitSignature is set.
    bool omitSignature = false;
    std::string signatureOverride;
};

class ServerProcess {
public:
    // Starts the server on a free port, with its state in dbPath (a temporary file when empty) and the content of
    // contentDir (the repository's sample content when empty); fails the test when it does not come up.
    explicit ServerProcess(const std::string& dbPath = "", const std::string& contentDir = "");
    ~ServerProcess();
    int Port() const { return port_; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int pid_ = -1;
    int port_ = 0;
};

std::string SigningKey();
std::string Sign(const std::string& body, const std::string& endpoint);

HttpResult Http(const std::string& method, const std::string& url, const std::string& body = "",
                const std::vector<std::string>& headers = {}, long timeoutMs = 10000);

// POSTs the form to /api<endpoint> with the client's six headers.
HttpResult Api(const std::string& base, const std::string& endpoint, const std::string& body, const ApiOptions& options = {});

// The admin interface: GET when body is empty and method is GET, else POST of the JSON body.
ojson Admin(const std::string& base, const std::string& method, const std::string& path, const ojson& body = ojson::object());

// The client's turn of the difference answer's cookie into a Cookie header value: "," to ";", then ":" to "=".
std::string FormatCookie(const std::string& cloudfrontCookie);

// Undoes the regular-expression escapes of a master-data record text.
std::string RegexUnescape(const std::string& text);

// Splits a values text into (name, value text as written) pairs.
std::vector<std::pair<std::string, std::string>> SplitValues(const std::string& values);

}  // namespace testserver_tests
