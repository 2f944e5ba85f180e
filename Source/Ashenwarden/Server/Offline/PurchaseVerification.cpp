/*
 * Reads the two verification keys from the game settings and fixes one pair for the life of the
 * process, which every later caller shares by reference.
 */
#include "Ashenwarden/Server/Offline/PurchaseVerification.h"

#include <mutex>

#include "Ashenwarden/Ashenwarden.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Crypto/HmacSha256.h"

FPurchaseVerifyKeys PurchaseVerification::LoadSettings()
{
	FPurchaseVerifyKeys Keys;
	if (GConfig)
	{
		FString Store, Ad;
		GConfig->GetString(ConfigSection, TEXT("StoreReceiptKey"), Store, GGameIni);
		GConfig->GetString(ConfigSection, TEXT("AdRewardKey"), Ad, GGameIni);
		Keys.StoreKey = std::string(Store.View());
		Keys.AdKey = std::string(Ad.View());
	}
	return Keys;
}

const FPurchaseVerifyKeys& PurchaseVerification::ProcessKeys()
{
	static FPurchaseVerifyKeys Keys;
	static std::once_flag Once;
	std::call_once(Once, []
		{
			Keys = LoadSettings();
			// One missing key replaces both, so a lone StoreReceiptKey in the settings is not used
			// either. Threads that arrive during the first call wait in call_once for the same
			// pair.
			if (!Keys.IsComplete())
			{
				Keys.StoreKey = FHmacSha256::RandomHex(32);
				Keys.AdKey = FHmacSha256::RandomHex(32);
				UE_LOG(LogAshenwarden, Display, TEXT("Purchase verification: no keys in the settings; a pair made for this run is used"));
			}
		});
	return Keys;
}
