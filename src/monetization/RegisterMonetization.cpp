#include "monetization/RegisterMonetization.h"

#include "engine/scene/ComponentRegistry.h"
#include "monetization/AdManager.h"
#include "monetization/SkylogInit.h"

namespace tagalong {

void RegisterMonetizationComponents() {
    engine::ComponentRegistry::Register<SkylogInit>("SkylogInit");
    engine::ComponentRegistry::Register<AdManager>("AdManager");
    // The retries after a failed load call these by name, 3 seconds later.
    engine::ComponentRegistry::RegisterOperation<AdManager>("LoadInterstitial", &AdManager::LoadInterstitial);
    engine::ComponentRegistry::RegisterOperation<AdManager>("LoadRewarded", &AdManager::LoadRewarded);
}

}  // namespace tagalong
