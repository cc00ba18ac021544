/*
 * Builds the support mail from device data, the User table and the installed data versions, then
 * passes it on as a link. Body makes the plain text, Link encodes it, and ContactUs opens the
 * result once it has found an address.
 */
#include "net/Mailer.h"

#include <vector>

#include "data/DatabaseAccess.h"
#include "data/Prefs.h"
#include "data/UserTables.h"
#include "engine/Configuration.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Uri.h"
#include "net/ClientVersion.h"

namespace game {

namespace {

// The reference code of the first User row, read afresh.
std::string ReferenceCode() {
    // With the database closed no query is made, and the placeholder is returned as for an empty
    // table, so the mail can be written before any account exists.
    if (DatabaseAccess::IsOpen()) {
        std::vector<User> users = DatabaseAccess::SelectFrom<User>().ToList();
        if (!users.empty()) return users.front().reference_code;
    }
    return Mailer::NoUserReferenceCode;
}

}  // namespace

std::string Mailer::Body(std::string_view additionalInformation) {
    const engine::Device& device = engine::Engine::Current().Get<engine::Device>();
    std::string body;
    auto line = [&body](std::string_view text) {
        body += text;
        body += '\n';
    };
    line("お問い合わせ内容を記載してください。：");
    // Four blank lines leave the player room to write above the device details.
    for (int i = 0; i < 4; ++i) line("");
    line("※以下は端末情報となります。消さずに送信してください。");
    line("OS: " + device.operatingSystem);
    line("DeviceModel: " + device.deviceModel);
    line("ClientVersion: " + std::string(ClientVersion));
    // Reference code "AB12" with master data 30 and asset bundles 45 gives "Code: AB12-30-45".
    line("Code: " + ReferenceCode() + "-" + std::to_string(Prefs::Get(PrefsKeys::MasterDataBundleVersionCode)) + "-" +
         std::to_string(Prefs::Get(PrefsKeys::AssetBundleVersionCode)));
    line(additionalInformation);
    return body;
}

std::string Mailer::Link(std::string_view additionalInformation) {
    // A missing address gives a link without a recipient; ContactUs checks for that before it
    // calls Link.
    std::string address = engine::Configuration::Global().Get(ConfigurationKey).value_or("");
    // Subject and body are escaped separately, since a raw "&" in either would start a new field
    // of the link; a line break becomes "%0A".
    return "mailto:" + address + "?subject=" + engine::UriEscapeDataString(Subject) +
           "&body=" + engine::UriEscapeDataString(Body(additionalInformation));
}

void Mailer::ContactUs(std::string_view additionalInformation) {
    std::optional<std::string> address = engine::Configuration::Global().Get(ConfigurationKey);
    if (!address || address->empty()) {
        engine::Log::Error(std::string("the configuration names no support address (") + ConfigurationKey + ")");
        return;
    }
    engine::Engine::Current().Get<engine::Device>().OpenURL(Link(additionalInformation));
}

}  // namespace game
