/*
 * Forwards each question of the server code to the manager or service that can answer it. Texts,
 * the account save and the server list go to their managers; the clock, restart, quit and timers
 * go through GetGameServices. No state is kept here, so a manager that comes up later is used from
 * the next call on.
 */
#include "Ashenwarden/Server/ServerServices.h"

#include "Engine/Platform/PlatformMisc.h"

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
	// Looked up on each call, since the table manager may be absent; the text is then empty.
	const UTableManager* Tables = UTableManager::_Instance.Get();
	return Tables ? Tables->NetErrorMessage_FindMessage(Code) : FText();
}

FDateTime IQVServerServices::GetServerTime()
{
	return GetGameServices().GetServerTime();
}

void IQVServerServices::SetServerTime(const FDateTime& Time)
{
	GetGameServices().SetServerTime(Time);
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
	return FPlatformMisc::GetDefaultLocale();
}

void IQVServerServices::LoadAccountData()
{
	// Without a save manager nothing is loaded, and the caller is not told; ServerSettings then
	// goes on with the shard it already holds.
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
	// OutState is written only when a row is found. A missing table manager and a missing row both
	// return false, so the caller must test the result before it reads the state.
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FServerInfoRow* Row = Tables ? Tables->ServerInfo_Find(static_cast<ESelectServer>(SelectServer)) : nullptr;
	if (!Row)
	{
		return false;
	}
	OutState = Row->State;
	return true;
}
