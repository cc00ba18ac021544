#include "engine/Configuration.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace engine {

bool Configuration::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "configuration file cannot be read: " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (!j.is_object()) {
        if (error) *error = "configuration file is not a JSON object: " + path;
        return false;
    }
    for (auto& [k, v] : j.items()) {
        if (!k.empty() && k[0] == '_') continue;  // comments
        if (!v.is_string()) {
            if (error) *error = "configuration value is not a text: " + k;
            return false;
        }
        values_[k] = v.get<std::string>();
    }
    path_ = path;
    return true;
}

bool Configuration::Load(int argc, const char* const* argv, std::string* error) {
    std::string file;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--config") file = argv[i + 1];
    if (file.empty())
        if (const char* env = std::getenv("CLIENT_CONFIG")) file = env;
    if (!file.empty() && !LoadFile(file, error)) return false;
    return true;
}

std::optional<std::string> Configuration::Get(std::string_view key) const {
    std::string var = "CLIENT_";
    for (char c : key) var += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const char* env = std::getenv(var.c_str())) return std::string(env);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string Configuration::Require(std::string_view key) const {
    auto v = Get(key);
    if (!v) throw std::runtime_error("configuration value missing: " + std::string(key));
    return *v;
}

Configuration& Configuration::Global() {
    static Configuration config;
    return config;
}

}  // namespace engine
