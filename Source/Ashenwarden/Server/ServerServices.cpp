#include "Ashenwarden/Server/ServerServices.h"

#include <cstdlib>

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/ServerInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"

FText IQVServerServices::GetStringMessageBox(const FString& Key)
{
	return UStringMgr::GetStringMessageBox(Key);
}

FText IQVServerServices::GetStringMenu(const FString& Key)
{
	return UStringMgr::GetStringMenu(Key);
}

FText IQVServerServices::FindNetErrorMessage(int32 Code)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	return Tables ? Tables->NetErrorMessage_FindMessage(Code) : FText();
}

FDateTime IQVServerServices::GetServerTime()
{
	return GetGameServices().GetServerTime();
}

void IQVServerServices::ReStartGame()
{
	GetGameServices().ReStartGame();
}

void IQVServerServices::QuitGame()
{
	GetGameServices().QuitGame();
}

FTimerManager* IQVServerServices::GetTimerManager()
{
	return GetGameServices().FindTimerManager();
}

FString IQVServerServices::GetDefaultLocale()
{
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

void IQVServerServices::LoadAccountData()
{
	if (USaveGameManager* Saves = USaveGameManager::_Instance.Get())
	{
		Saves->Load_AccountData();
	}
}

void IQVServerServices::SaveAccountData()
{
	if (USaveGameManager* Saves = USaveGameManager::_Instance.Get())
	{
		Saves->Save_AccountData();
	}
}

bool IQVServerServices::FindServerInfoState(uint8 SelectServer, int32& OutState)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FServerInfoRow* Row = Tables ? Tables->ServerInfo_Find(static_cast<ESelectServer>(SelectServer)) : nullptr;
	if (!Row)
	{
		return false;
	}
	OutState = Row->State;
	return true;
}
