/*
 * Puts the API client and its manager on the system object, adding each only when absent, and
 * initialises the manager if an instance exists.
 */
#include "net/APIManagerStartup.h"

#include "net/API.h"
#include "net/APIManager.h"

namespace game {

void APIManagerStartup::AddSingletons(engine::GameObject& system) {
    if (!system.GetComponent<API>()) system.AddComponent<API>();
    if (!system.GetComponent<APIManager>()) system.AddComponent<APIManager>();
}

void APIManagerStartup::Initialize() {
    if (APIManager* manager = APIManager::Instance()) manager->Initialize();
}

}  // namespace game
