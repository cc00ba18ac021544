// Asset addresses: the scheme, bundle and asset of a URI, with and without the asset-bundle table
// (a few rows of the sample content's kind), the CRC text of a row, and the characters' bundle URIs
// made from a skeleton path of the master data.
#include "FuzzSupport.h"
#include "assets/Asset.h"
#include "assets/CharacterAssetURI.h"
#include "assets/URIDataConverter.h"
#include "assets/URIText.h"
#include "data/AssetBundle.h"

namespace {

void PutBundles() {
    static bool put = false;
    if (put) return;
    put = true;
    const char* names[] = {"character_00001", "bg_00001", "se_00001"};
    int id = 0;
    for (const char* name : names) {
        game::AssetBundle row;
        row.id = ++id;
        row.name = name;
        row.path = std::string("Folder/") + name;
        row.url = std::string("Android/") + name;
        row.version_code = id;
        row.crc = std::to_string(1000 * id);
        game::DatabaseAccess::Insert(row);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::App::Get(true);
    PutBundles();
    const std::string_view uri = fuzz::Text(data, size);

    game::Asset::URIConverter plain;
    game::Asset::URIData address = plain.Convert(uri);
    if (!address.Scheme.empty() && uri.substr(0, address.Scheme.size()) != address.Scheme)
        fuzz::Fail("a scheme that does not begin the URI");
    game::URIDataConverter withTable;
    game::Asset::URIData bundle = withTable.Convert(uri);
    if (bundle.Scheme != address.Scheme) fuzz::Fail("the two converters read different schemes");
    if (bundle.Scheme == game::Asset::URIScheme::AssetBundle && bundle.Path.empty() && bundle.Crc != 0)
        fuzz::Fail("a bundle the table does not list has a CRC");
    (void)game::uri_text::ToLower(uri);
    (void)game::URIDataConverter::ParseCrc(uri);

    for (auto make : {&game::CharacterAssetURI::GetSkeletonDataURI, &game::CharacterAssetURI::GetThumbnailURI,
                      &game::CharacterAssetURI::GetBossCutinURI}) {
        try {
            std::string made = make(uri);
            if (withTable.Convert(made).Scheme != game::Asset::URIScheme::AssetBundle)
                fuzz::Fail("a character's URI that is no bundle URI");
        } catch (const std::invalid_argument&) {
            if (uri.find('/') != std::string_view::npos) fuzz::Fail("a skeleton path with a folder was refused");
        }
    }
    return 0;
}
