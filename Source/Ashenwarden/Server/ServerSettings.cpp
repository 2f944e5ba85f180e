/*
 * Chooses the shard and the endpoint URL and keeps both in static members. Init_ServerSetting
 * comes first: it copies the URLs from FServerNetSettings, lets the account save restore the
 * shard, and otherwise derives one from the device's country. Update_ServerIP then turns
 * Locale_Server into Select_ServerIP, which LogEndpoint examines. Changes of the shard made here
 * are saved at once through GetServerServices.
 */
#include "Ashenwarden/Server/ServerSettings.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Ashenwarden/Server/ServerServices.h"

ESelectServer ServerSettings::SelectServer = ESelectServer::None;
uint8 ServerSettings::Locale_Server = 0;
FString ServerSettings::Server_Dev;
FString ServerSettings::Server_Korea;
FString ServerSettings::Server_Office;
FString ServerSettings::Select_ServerIP;

namespace
{
	struct FCountryList
	{
		ESelectServer Server;
		TSet<FString> Codes;
	};

	// Built on first use and kept; tested in this order.
	const TArray<FCountryList>& GetCountryLists()
	{
		// No code stands in two lists, so the order does not change a result now; a code added
		// twice would go to the earlier list. Write new codes in upper case, the form
		// Find_ServerByCountry looks up.
		static const TArray<FCountryList> Lists = []
		{
			auto Make = [](ESelectServer Server, std::initializer_list<const char*> Codes)
			{
				FCountryList List;
				List.Server = Server;
				for (const char* Code : Codes)
				{
					List.Codes.Add(FString(Code));
				}
				return List;
			};
			TArray<FCountryList> Out;
			Out.Add(Make(ESelectServer::Layer1, {"ID", "PH"}));
			Out.Add(Make(ESelectServer::Layer2, {"IN", "MY", "SG", "AU"}));
			Out.Add(Make(ESelectServer::Layer7, {"KR"}));
			Out.Add(Make(ESelectServer::Layer8, {"JP"}));
			Out.Add(Make(ESelectServer::Layer9, {"TW"}));
			Out.Add(Make(ESelectServer::Layer5, {"AG", "AR", "AW", "BS", "BZ", "BM", "BO", "BR", "VG", "KY", "CL", "CO", "CR", "CU", "CW", "DO", "EC", "SV",
				"GD", "GT", "HT", "HN", "JM", "MX", "NI", "PA", "PY", "PE", "KN", "LC", "SR", "TT", "TC", "UY", "VE"}));
			Out.Add(Make(ESelectServer::Layer6, {"CA", "US"}));
			Out.Add(Make(ESelectServer::Layer3, {"AM", "AZ", "BD", "BY", "KH", "DJ", "FJ", "HK", "IR", "IQ", "JO", "KZ", "KE", "KW", "KG", "LA", "MO", "MV",
				"MU", "FM", "MM", "NP", "NZ", "OM", "PK", "PG", "QA", "RU", "WS", "SA", "SC", "SB", "SO", "LK", "SD", "TJ", "TZ", "TH", "TO", "TR", "TM",
				"AE", "UZ", "VU", "VN"}));
			return Out;
		}();
		return Lists;
	}

	bool IsLoopbackHttp(const FString& URL)
	{
		return URL.StartsWith(TEXT("http://127."), ESearchCase::IgnoreCase) || URL.StartsWith(TEXT("http://localhost"), ESearchCase::IgnoreCase)
			|| URL.StartsWith(TEXT("http://[::1]"), ESearchCase::IgnoreCase);
	}
}

// These are copies: after FServerNetSettings::Reload or Set, call this again and then
// Update_ServerIP, or the old URL stays in use.
void ServerSettings::LoadEndpoints()
{
	const FServerNetSettings& Settings = FServerNetSettings::Get();
	Server_Dev = Settings.Server_Dev;
	Server_Korea = Settings.Server_Korea;
	Server_Office = Settings.Server_Office;
}

void ServerSettings::Init_ServerSetting()
{
	LoadEndpoints();
	// Must come before the test for None, because the save may restore SelectServer. Only a player
	// without a stored shard gets one from the locale, and it is saved at once, so a later change
	// of the device's locale does not move the player.
	GetServerServices().LoadAccountData();
	if (SelectServer == ESelectServer::None)
	{
		SelectServer = Find_Server();
		GetServerServices().SaveAccountData();
	}
	// Zero counts as unset here although Update_ServerIP reads it as office, so an office choice
	// has to be made after this call.
	if (Locale_Server == 0)
	{
		Locale_Server = 2;
	}
}

FString ServerSettings::GetLocalLocale()
{
	const FString Locale = GetServerServices().GetDefaultLocale();
	TArray<FString> Parts;
	// The underscore wins when both separators occur: "zh-Hant_TW" splits into "zh-Hant" and "TW"
	// and gives "TW". A text without a separator comes back whole, so "ko" gives "ko"; an empty
	// one gives an empty string.
	if (Locale.Contains(TEXT("_")))
	{
		Locale.ParseIntoArray(Parts, TEXT("_"), true);
	}
	else
	{
		Locale.ParseIntoArray(Parts, TEXT("-"), true);
	}
	return Parts.Num() > 0 ? Parts.Last() : FString();
}

ESelectServer ServerSettings::Find_ServerByCountry(const FString& Country)
{
	const FString Code = Country.ToUpper();
	for (const FCountryList& List : GetCountryLists())
	{
		if (List.Codes.Contains(Code))
		{
			return List.Server;
		}
	}
	// The shard of every country in no list. A bare language lands here too: "ko" is looked up as
	// "KO", which no list holds, while "ko_KR" reaches Layer7.
	return ESelectServer::Layer4;
}

ESelectServer ServerSettings::Find_Server()
{
	const FString Country = GetLocalLocale();
	// An unknown locale selects Dev, not the Layer4 that an unlisted country gets.
	if (Country.IsEmpty())
	{
		return ESelectServer::Dev;
	}
	return Find_ServerByCountry(Country);
}

void ServerSettings::SetSelectServer(ESelectServer Server)
{
	// Set before saving, since the account save stores this member.
	SelectServer = Server;
	GetServerServices().SaveAccountData();
}

// Call after each change of Locale_Server or of the URLs; Init_ServerSetting does not do it.
void ServerSettings::Update_ServerIP()
{
	switch (Locale_Server)
	{
	case 0:
		Select_ServerIP = Server_Office;
		break;
	case 2:
		Select_ServerIP = Server_Korea;
		break;
	default:
		Select_ServerIP = Server_Dev;
		break;
	}
}

void ServerSettings::LogEndpoint(bool bPostsToEndpoint)
{
	// Stays empty for an endpoint with nothing to report, such as https or plain http to the own
	// machine. The text names the server choice but not the URL.
	FString Problem;
	if (Select_ServerIP.IsEmpty())
	{
		Problem = FString::Printf(TEXT("No game server endpoint is set for server choice %d"), int32(Locale_Server));
	}
	else if (Select_ServerIP.StartsWith(TEXT("http://"), ESearchCase::IgnoreCase) && !IsLoopbackHttp(Select_ServerIP))
	{
		Problem = TEXT("The game server endpoint is plain http; use an https endpoint");
	}
	if (Problem.IsEmpty())
	{
		return;
	}
	// Only a run that posts its requests to the endpoint needs it; the offline server answers
	// inside the game.
	if (bPostsToEndpoint)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("%s"), *Problem);
	}
	else
	{
		UE_LOG(LogAshenwarden, Log, TEXT("%s (not used: the offline server answers)"), *Problem);
	}
}

void ServerSettings::Update_ServerState()
{
	int32 State = 0;
	// A shard without a row is kept, as is one with State 1. A row with State 0 or 2, for example,
	// moves the player to Layer4, and the move is saved.
	if (GetServerServices().FindServerInfoState(uint8(SelectServer), State) && State != 1)
	{
		SelectServer = ESelectServer::Layer4;
		GetServerServices().SaveAccountData();
	}
}

FString ServerSettings::Convert_SelectServer_To_String(ESelectServer Server)
{
	switch (Server)
	{
	case ESelectServer::Dev: return TEXT("layer00");
	case ESelectServer::Layer1: return TEXT("layer01");
	case ESelectServer::Layer2: return TEXT("layer02");
	case ESelectServer::Layer3: return TEXT("layer03");
	case ESelectServer::Layer4: return TEXT("layer04");
	case ESelectServer::Layer5: return TEXT("layer05");
	case ESelectServer::Layer6: return TEXT("layer06");
	case ESelectServer::Layer7: return TEXT("layer07");
	case ESelectServer::Layer8: return TEXT("layer08");
	case ESelectServer::Layer9: return TEXT("layer09");
	// None ends here and shares the code of Layer4, the shard that unlisted countries get.
	default: return TEXT("layer04");
	}
}
