#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace game {

// The collaborators that start-up calls into. They are built in the layers above the framework (the
// database, the API manager, the server configuration, the asset library) or beside it (the sound
// player); the executable fills them in and hands them to SystemManager::SetStartup before the engine
// boots. Each call below is one step of start-up, made in the order SystemManager documents.
struct SystemStartup {
    // The stored server environment (the setting "ServerConfig").
    class ServerConfiguration {
    public:
        virtual ~ServerConfiguration() = default;
        // Loads the stored configuration and gives its asset-bundle host.
        virtual std::string LoadAssetBundleHost() = 0;
    };

    // The library that loads assets by URI.
    class AssetLibrary {
    public:
        virtual ~AssetLibrary() = default;
        // Initialises the library with that asset-bundle host and a new URI converter.
        virtual void Initialize(const std::string& assetBundleHost) = 0;
        virtual void SetAssetBundleVersionCode(int versionCode) = 0;
        // Makes the download scene's error handler the library's download-error callback.
        virtual void InstallDownloadErrorHandler() = 0;
        // Makes the version check's asset-bundle error box the library's expired-cache callback.
        virtual void InstallExpiredCacheHandler() = 0;
    };

    // The local encrypted database.
    class Database {
    public:
        virtual ~Database() = default;
        virtual void Open() = 0;
    };

    enum class TagLimitType { Override = 0, CancelNewRequest = 1 };

    // The sound player on the system object.
    class SoundPlayer {
    public:
        virtual ~SoundPlayer() = default;
        virtual void Initialize(int initialAudioSourceCount) = 0;
        virtual void SetTagVolume(const std::string& tag, float volume) = 0;
        virtual void SetTagLimit(const std::string& tag, int limit, TagLimitType type) = 0;
        // Loads the request group at that resource path synchronously and adds it.
        virtual void AddRequestGroup(const std::string& resourcePath) = 0;
    };

    // The API manager on the system object.
    class ApiManager {
    public:
        virtual ~ApiManager() = default;
        virtual void Initialize() = 0;
    };

    std::shared_ptr<ServerConfiguration> serverConfiguration;
    std::shared_ptr<AssetLibrary> assetLibrary;
    std::shared_ptr<Database> database;
    std::shared_ptr<SoundPlayer> soundPlayer;
    std::shared_ptr<ApiManager> apiManager;
};

}  // namespace game
