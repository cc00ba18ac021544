#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Values given to a build at start-up rather than written in the code: the database key, the
// request-signing key, hosts. Read from a JSON file of string values whose path is the
// command-line flag --config <file> or the environment variable CLIENT_CONFIG; a variable
// CLIENT_<KEY> (upper case, e.g. CLIENT_DATABASE_KEY) overrides the file's "<key>". The values are
// secrets: this class never logs them and its errors name only the key.
class Configuration {
public:
    // Loads from the flag, then the environment. Returns false (with a reason) when a named file
    // cannot be read or is not a JSON object of strings.
    bool Load(int argc, const char* const* argv, std::string* error = nullptr);
    bool LoadFile(const std::string& path, std::string* error = nullptr);
    void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

    std::optional<std::string> Get(std::string_view key) const;
    // The value, or an exception naming the missing key.
    std::string Require(std::string_view key) const;
    const std::string& SourcePath() const { return path_; }

    // The process-wide configuration that start-up loads.
    static Configuration& Global();

    static constexpr const char* DatabaseKey = "database_key";
    static constexpr const char* ApiHashKey = "api_hash_key";

private:
    std::map<std::string, std::string, std::less<>> values_;
    std::string path_;
};

}  // namespace engine
