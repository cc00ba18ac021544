// The pages of the product's web site (the client's setting "game_web_host" points at B/site/ in the
// tests): the social-media page that the home drawer's tab opens in a web dialog.
#pragma once

#include <httplib.h>

#include <string>

namespace testserver {

struct SitePages {
    static constexpr const char* Prefix = "/site/";

    // Answers a page of the site (the path after Prefix): 200 with the page, 404 for another path.
    static void Serve(const std::string& page, httplib::Response& response);
};

}  // namespace testserver
