// The raid portals: one chapter portal per raid chapter and one stage portal per raid stage of
// each chapter, in two difficulties. The file lists the chapters (one row each, with its picture,
// in chapter order); the stage portals are derived while importing from the raid stages of the
// stage table. Portal identifiers run without gaps: a chapter portal, its difficulty-0 stages in
// step order, its difficulty-1 stages, then the next chapter portal.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Table/StagesTable.h"

class UStagesTable;

struct FRaidPortalRow : public FRowBase
{
	int32 ID = 0;
	EBattleKind PortalKind = EBattleKind::None;
	// From 1.
	int32 ChapterIndex = 0;
	// 0 or 1.
	int32 Difficult = 0;
	FBigInteger NeedPower;
	FStageMonster Monster;
	int32 StageRank = 0;
	int32 MonsterLevel = 0;
	int32 BossCharacterID = 0;
	int32 StageID = 0;
	// The chapter picture's object path.
	FString Sprite;
};

class URaidPortalsTable : public UQVTableBase
{
	AW_CLASS(URaidPortalsTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("RaidPortals")); }
	static const TCHAR* StagesTablePath() { return TEXT("/Game/Tavik/Table/jsons/stages.stages"); }
	// The stage identifiers take a chapter of 100 or more as already multiplied by 100.
	static constexpr int32 MaxChapters = 99;
	static constexpr int32 MaxSteps = 1000;

	using UQVTableBase::Find;
	const void* Find(int32 ID) const override { return Tables_.Find(ID); }

	bool ReportsImportProblems() const override { return false; }
	void InitLoad() override { Tables_.Empty(); }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void EndLoad() override;
	int32 GetNumRows() const override { return Tables_.Num(); }

	// Derives the portals from the chapter rows read so far and a stage table (EndLoad loads the
	// stage table asset; tests hand in their own).
	void BuildPortals(UStagesTable* Stages);

	TMap<int32, FRaidPortalRow> Tables_;
	TMap<int32, FRaidPortalRow> TablesStageID_;

private:
	TArray<FRaidPortalRow> ChapterRows_;
};
