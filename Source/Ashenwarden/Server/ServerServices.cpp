#include "Ashenwarden/Server/ServerServices.h"

#include <cstdlib>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/SaveGameManager.h"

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
		return FText::FromString(Key);
	}

	FText GetStringMenu(const FString& Key)
	{
		if (GetOverrides().StringMenu)
		{
			return GetOverrides().StringMenu(Key);
		}
		return FText::FromString(Key);
	}

	FText FindNetErrorMessage(int32 Code)
	{
		if (GetOverrides().NetErrorMessage)
		{
			return GetOverrides().NetErrorMessage(Code);
		}
		return FText();
	}

	FDateTime GetServerTime()
	{
		if (GetOverrides().ServerTime)
		{
			return GetOverrides().ServerTime();
		}
		return FDateTime::UtcNow();
	}

	void ReStartGame()
	{
		if (GetOverrides().ReStartGame)
		{
			GetOverrides().ReStartGame();
			return;
		}
		UE_LOG(LogAshenwarden, Warning, TEXT("Restart of the game asked for"));
	}

	void QuitGame()
	{
		if (GetOverrides().QuitGame)
		{
			GetOverrides().QuitGame();
			return;
		}
		UE_LOG(LogAshenwarden, Warning, TEXT("Quit of the game asked for"));
	}

	FTimerManager* GetTimerManager()
	{
		if (GetOverrides().TimerManager)
		{
			return GetOverrides().TimerManager();
		}
		return nullptr;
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
		return false;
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
