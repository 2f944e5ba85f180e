#include "Ashenwarden/Server/ServerServices.h"

#include <cstdlib>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVGameInstance.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/ServerInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	ServerServices::FOverrides& GetOverrides()
	{
		static ServerServices::FOverrides Overrides;
		return Overrides;
	}
}

namespace ServerServices
{
	FText GetStringMessageBox(const FString& Key)
	{
		if (GetOverrides().StringMessageBox)
		{
			return GetOverrides().StringMessageBox(Key);
		}
		return UStringMgr::GetStringMessageBox(Key);
	}

	FText GetStringMenu(const FString& Key)
	{
		if (GetOverrides().StringMenu)
		{
			return GetOverrides().StringMenu(Key);
		}
		return UStringMgr::GetStringMenu(Key);
	}

	FText FindNetErrorMessage(int32 Code)
	{
		if (GetOverrides().NetErrorMessage)
		{
			return GetOverrides().NetErrorMessage(Code);
		}
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->NetErrorMessage_FindMessage(Code) : FText();
	}

	FDateTime GetServerTime()
	{
		if (GetOverrides().ServerTime)
		{
			return GetOverrides().ServerTime();
		}
		// The game clock; before the game instance is up, the real UTC time.
		const UQVGameInstance* Game = UQVGameInstance::_Instance.Get();
		return Game ? Game->ServerTime_ : FDateTime::UtcNow();
	}

	void ReStartGame()
	{
		if (GetOverrides().ReStartGame)
		{
			GetOverrides().ReStartGame();
			return;
		}
		if (UQVGameInstance* Game = UQVGameInstance::_Instance.Get())
		{
			Game->ReStartGame();
			return;
		}
		UE_LOG(LogAshenwarden, Warning, TEXT("Restart of the game asked for, but there is no game instance"));
	}

	void QuitGame()
	{
		if (GetOverrides().QuitGame)
		{
			GetOverrides().QuitGame();
			return;
		}
		if (UQVGameInstance* Game = UQVGameInstance::_Instance.Get())
		{
			Game->QuitGame();
			return;
		}
		UE_LOG(LogAshenwarden, Warning, TEXT("Quit of the game asked for, but there is no game instance"));
	}

	FTimerManager* GetTimerManager()
	{
		if (GetOverrides().TimerManager)
		{
			return GetOverrides().TimerManager();
		}
		const UQVGameInstance* Game = UQVGameInstance::_Instance.Get();
		return Game ? &Game->GetTimerManager() : nullptr;
	}

	FString GetDefaultLocale()
	{
		if (GetOverrides().DefaultLocale)
		{
			return GetOverrides().DefaultLocale();
		}
		// The POSIX locale of the process, "en_US.UTF-8" read as "en_US".
		for (const char* Name : {"LC_ALL", "LC_MESSAGES", "LANG"})
		{
			const char* Value = std::getenv(Name);
			if (Value && *Value && FString(Value) != TEXT("C") && FString(Value) != TEXT("POSIX"))
			{
				FString Locale(Value);
				int32 Dot = INDEX_NONE;
				if (Locale.FindChar('.', Dot))
				{
					Locale = Locale.Left(Dot);
				}
				int32 At = INDEX_NONE;
				if (Locale.FindChar('@', At))
				{
					Locale = Locale.Left(At);
				}
				return Locale;
			}
		}
		return FString(TEXT("en"));
	}

	void LoadAccountData()
	{
		if (GetOverrides().LoadAccountData)
		{
			GetOverrides().LoadAccountData();
		}
		else if (USaveGameManager* Saves = USaveGameManager::_Instance.Get())
		{
			Saves->Load_AccountData();
		}
	}

	void SaveAccountData()
	{
		if (GetOverrides().SaveAccountData)
		{
			GetOverrides().SaveAccountData();
		}
		else if (USaveGameManager* Saves = USaveGameManager::_Instance.Get())
		{
			Saves->Save_AccountData();
		}
	}

	bool FindServerInfoState(uint8 SelectServer, int32& OutState)
	{
		if (GetOverrides().ServerInfoState)
		{
			return GetOverrides().ServerInfoState(SelectServer, OutState);
		}
		const UTableManager* Tables = UTableManager::_Instance.Get();
		const FServerInfoRow* Row = Tables ? Tables->ServerInfo_Find(static_cast<ESelectServer>(SelectServer)) : nullptr;
		if (!Row)
		{
			return false;
		}
		OutState = Row->State;
		return true;
	}

	void SetOverrides(const FOverrides& Overrides)
	{
		GetOverrides() = Overrides;
	}

	void ClearOverrides()
	{
		GetOverrides() = FOverrides();
	}
}
