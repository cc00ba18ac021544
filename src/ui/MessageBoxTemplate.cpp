/*
 * Makes a code-built box template known in two places: the resource registry, under the path
 * without its scheme, and the message-box scene's path list.
 */
#include "ui/MessageBoxTemplate.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/MessageBoxScene.h"

namespace game {

void MessageBoxTemplate::Register(const std::string& resourcePath, engine::ResourceRegistry::TemplateBuilder builder) {
    engine::ResourceRegistry::Instance().RegisterTemplate(std::string(engine::Resources::StripScheme(resourcePath)),
                                                         std::move(builder));
    // Compared and stored with the scheme still on, unlike the registry key above.
    const std::vector<std::string> known = MessageBoxScene::TemplatePaths();
    if (std::find(known.begin(), known.end(), resourcePath) == known.end()) MessageBoxScene::AddTemplatePath(resourcePath);
}

}  // namespace game
