/*
 * Looks up a requested page name in a fixed in-memory table and answers with its HTML, or with a
 * bare 404 when the name is missing.
 */
#include "SitePages.h"

#include <map>

namespace testserver {

namespace {

// Built on the first call and kept until the process ends; names match exactly, so "Twitter.html"
// is not found.
const std::map<std::string, std::string>& Pages() {
    static const std::map<std::string, std::string> pages = {
        {"twitter.html",
         "<!DOCTYPE html>\n<html lang=\"ja\">\n<head><meta charset=\"utf-8\"><title>公式SNS</title></head>\n<body>\n"
         "<h1>公式SNS</h1>\n<p>最新情報を発信しています。</p>\n"
         "<p><a href=\"https://twitter.example.test/lane_battle_client\">公式アカウント</a></p>\n"
         "<p><a href=\"close:\">閉じる</a></p>\n</body>\n</html>\n"},
    };
    return pages;
}

}  // namespace

void SitePages::Serve(const std::string& page, httplib::Response& response) {
    auto found = Pages().find(page);
    if (found == Pages().end()) {
        response.status = 404;
        return;
    }
    response.status = 200;
    response.set_content(found->second, "text/html; charset=utf-8");
}

}  // namespace testserver
