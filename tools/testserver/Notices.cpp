// The notice pages of the web-view host: the topic pages "topics?p=N" for N from 1 to the number of
// pages (a setting of the admin interface), each served from topics.html, and HTTP 404 for a page
// number past the last one (or not a number), which is how the client learns that the pages have
// ended. "topics" without a page number is the page itself. The notice list is the host's top page,
// index.html, served as every other page.
#include "Server.h"

#include <cstdlib>
#include <string>

namespace testserver {

bool Server::HandleNoticePage(const std::string& page, const httplib::Request& request, httplib::Response& response) {
    if (page != "topics" && page != "topics.html") return false;
    if (!request.has_param("p")) return false;
    const std::string text = request.get_param_value("p");
    char* end = nullptr;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || number < 1 || number > topicPages_) {
        response.status = 404;
        return true;
    }
    HandleWebPage("topics.html", response);
    return true;
}

}  // namespace testserver
