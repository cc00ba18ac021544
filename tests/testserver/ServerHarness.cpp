/*
 * Runs the server binary for the tests and carries their requests to it. The ServerProcess
 * constructor forks, starts the binary and learns the port from the first line of its output, so a
 * base URL is usable only once that has succeeded. Api and Admin add their path prefix, and Api
 * its headers, then both go through Http, which reports transport errors in the result instead of
 * failing the test. The server and Sign read the same configuration file, so both work with the
 * same key. The remaining helpers turn texts from the server's answers into forms that tests can
 * compare.
 */
#include "ServerHarness.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <openssl/hmac.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>


namespace testserver_tests {

namespace {

// A variable that is set but empty counts as not set.
std::string ConfigPath() {
    const char* env = std::getenv("CLIENT_CONFIG");
    return env && *env ? env : std::string(CLIENT_SOURCE_DIR) + "/config/development.json";
}

// libcurl may call this several times for one body, with pieces that are not zero-terminated.
// Returning any other number than the bytes given would abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

}  // namespace

// Failures are recorded with ADD_FAILURE because gtest's fatal assertions cannot be used in a
// constructor. The port then stays 0, which callers can test for.
ServerProcess::ServerProcess(const std::string& dbPath, const std::string& contentDir) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return;
    }
    // These strings own the characters argv points to, so they have to live until execv.
    std::string binary = TESTSERVER_BINARY;
    std::string content = contentDir.empty() ? std::string(CLIENT_SOURCE_DIR) + "/content" : contentDir;
    std::string config = ConfigPath();
    std::vector<char*> argv = {binary.data(), const_cast<char*>("--port"), const_cast<char*>("0"),
                               const_cast<char*>("--content"), content.data(), const_cast<char*>("--config"),
                               config.data()};
    std::string db = dbPath;
    if (!db.empty()) {
        argv.push_back(const_cast<char*>("--db"));
        argv.push_back(db.data());
    }
    argv.push_back(nullptr);
    pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // The server goes with the test process, also when a crash or a time-out kills it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died between fork and prctl, its death signal will never come. The child
        // then has another parent, which this comparison notices.
        if (getppid() != parent) _exit(1);
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execv(binary.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test process.
        _exit(127);
    }
    // While the parent kept this end open, read would never report the end of the output of a
    // server that died early.
    close(pipeFds[1]);
    if (pid_ < 0) {
        close(pipeFds[0]);
        ADD_FAILURE() << "cannot start " << binary;
        return;
    }
    std::string line;
    pollfd waitFor{pipeFds[0], POLLIN, 0};
    // The line may arrive in pieces. The 20 seconds apply to each wait, not to the whole start.
    while (line.find('\n') == std::string::npos && poll(&waitFor, 1, 20000) > 0) {
        char buffer[64];
        ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    if (line.rfind("port ", 0) != 0) {
        ADD_FAILURE() << "the server's first line is not \"port N\": " << line;
        return;
    }
    // Skips the five characters of "port ", so "port 40123" gives 40123.
    port_ = std::atoi(line.c_str() + 5);
}

ServerProcess::~ServerProcess() {
    // After a failed start pid_ is -1, and kill with -1 would signal every process the user may
    // signal.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Waiting until the server has ended also lets a caller remove its content folder
        // afterwards.
        waitpid(pid_, &status, 0);
    }
}

std::string SigningKey() {
    std::ifstream in(ConfigPath());
    nlohmann::json config = nlohmann::json::parse(in);
    return config["api_hash_key"].get<std::string>();
}

std::string Sign(const std::string& body, const std::string& endpoint) {
    // Read once per test process, at the first signature.
    static const std::string key = SigningKey();
    std::string message = body + endpoint;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha512(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), digest, &size);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: the byte 0xaf becomes "af", and the 64 bytes of SHA-512 become 128
        // characters.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

HttpResult Http(const std::string& method, const std::string& url, const std::string& body,
                const std::vector<std::string>& headers, long timeoutMs) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    curl_slist* list = nullptr;
    for (const auto& header : headers) list = curl_slist_append(list, header.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Keeps libcurl from using signals for time-outs, which matters as tests call this from
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl does not copy the body, which must stay alive until the transfer ends. The
        // explicit size lets it contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    result.curlCode = curl_easy_perform(curl);
    // Stays 0 when no status line arrived, but is set when a time-out cuts off the body.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return result;
}

HttpResult Api(const std::string& base, const std::string& endpoint, const std::string& body, const ApiOptions& options) {
    std::vector<std::string> headers = {
        "Content-Type: application/json",
        "Client-Version: " + options.clientVersion,
        "Access-Token: " + options.accessToken,
        "Master-Data-Bundle-Version-Code: " + std::to_string(options.masterDataVersion),
        "Asset-Bundle-Version-Code: " + std::to_string(options.assetBundleVersion),
    };
    if (!options.omitSignature) {
        headers.push_back("Api-Hash: " + (options.signatureOverride.empty() ? Sign(body, endpoint) : options.signatureOverride));
    }
    return Http("POST", base + "/api" + endpoint, body, headers);
}

ojson Admin(const std::string& base, const std::string& method, const std::string& path, const ojson& body) {
    HttpResult result = Http(method, base + "/__admin" + path, method == "POST" ? body.dump() : "");
    EXPECT_EQ(result.status, 200) << method << " " << path << ": " << result.body;
    return result.Json();
}

std::string FormatCookie(const std::string& cloudfrontCookie) {
    std::string out = cloudfrontCookie;
    for (char& c : out) {
        if (c == ',') c = ';';
    }
    for (char& c : out) {
        if (c == ':') c = '=';
    }
    return out;
}

std::string RegexUnescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        // Stepping past the escaped character keeps it from starting a new escape: two backslashes
        // and an n give one backslash and an n. A lone backslash at the end is kept by the branch
        // above.
        char c = text[++i];
        switch (c) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'f': out += '\f'; break;
            default: out += c;
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> SplitValues(const std::string& values) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::stringstream in(values);
    std::string piece;
    while (std::getline(in, piece, ';')) {
        size_t eq = piece.find('=');
        // Only the first "=" divides, so "a=b=c" gives "a" and "b=c". A piece without one becomes
        // a name with an empty value.
        pairs.emplace_back(piece.substr(0, eq), eq == std::string::npos ? "" : piece.substr(eq + 1));
    }
    return pairs;
}

}  // namespace testserver_tests
