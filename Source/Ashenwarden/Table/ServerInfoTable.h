// The server list table: the game-server shards a player can be placed on, with the text shown for
// each and its state (1: open). The states are refreshed from remote configuration after every
// network check of the login.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FServerInfoRow : public FRowBase
{
	int32 ID = 0;
	ESelectServer SelectServer = ESelectServer::None;
	// Shown as plain text in the server list.
	FString StringKey;
	// 1: the shard is open; any other value: it is not.
	int32 State = 0;
};

class UServerInfoTable : public UQVTableBase
{
	AW_CLASS(UServerInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("ServerInfos")); }
	// The remote configuration key of a shard's state: this prefix and the shard's name.
	static const TCHAR* ServerStateKeyPrefix() { return TEXT("ServerState_"); }

	const FServerInfoRow* FindServer(ESelectServer Server) const { return Tables_.Find(Server); }
	const TMap<ESelectServer, FServerInfoRow>& GetTables() const { return Tables_; }

	// For every shard with a row: takes the integer "ServerState_<name>" of remote configuration as
	// its state, when the value came from the remote service and converted (cut to 32 bits).
	void Update_ServerState();

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num(); }

private:
	TMap<ESelectServer, FServerInfoRow> Tables_;
};
