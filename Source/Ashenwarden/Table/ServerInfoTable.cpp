/*
 * Loads one row per shard and can later overwrite the row states from remote configuration. The
 * map is keyed by the shard's enum value, which lets Update_ServerState go from an enumerator to
 * its row; it changes existing rows only, so the import has to come first.
 */
#include "Ashenwarden/Table/ServerInfoTable.h"

#include "Engine/Platform/RemoteConfig.h"

void UServerInfoTable::Update_ServerState()
{
	const UEnum* Enum = StaticEnum<ESelectServer>();
	if (!Enum)
	{
		return;
	}
	for (int32 Index = 0; Index < Enum->NumEnums(); ++Index)
	{
		FServerInfoRow* Row = Tables_.Find(ESelectServer(uint8(Enum->GetValueByIndex(Index))));
		const FString Name = Enum->GetNameStringByIndex(Index);
		if (!Row || Name.IsEmpty())
		{
			continue;
		}
		FFirebaseValueInfo Info;
		const int64 Value = UFirebaseRemoteConfig::GetInt64WithInfo(FString(ServerStateKeyPrefix()) + Name, Info);
		// A value from another source leaves the state as it was, so the imported nState stands
		// until a remote one arrives.
		if (Info.Source == EFirebaseValueSource::RemoteValue && Info.bConversionSuccessful)
		{
			// Only the low 32 bits are kept: 4294967297 becomes 1.
			Row->State = int32(uint32(uint64(Value)));
		}
	}
}

void UServerInfoTable::InitLoad()
{
	Tables_.Empty();
}

void UServerInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FServerInfoRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.SelectServer = GetEnum<ESelectServer>(Row, TEXT("ESelectServer"), TEXT("szESelectServer"));
	NewRow.StringKey = GetString(Row, TEXT("szStringKey"));
	NewRow.State = GetInt(Row, TEXT("nState"));
	if (Tables_.Contains(NewRow.SelectServer))
	{
		ReportCellWarning(TEXT("szESelectServer"), FString::Printf(TEXT("an earlier row is for the shard %s; this row replaces it"),
			*EnumToString(NewRow.SelectServer)));
	}
	Tables_.Add(NewRow.SelectServer, NewRow);
}
