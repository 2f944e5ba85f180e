// The records survive the JSON form and a save game unchanged: every reflected field, filled with
// non-default values, comes back equal.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include <stdlib.h>

#include "Support/TempDir.h"
#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Engine/Config/Paths.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/SaveGame/SaveGameSystem.h"
#include "RecordFiller.h"

// A save game that stores a selection of the records.
class URecordsTestSave : public USaveGame
{
	AW_CLASS(URecordsTestSave, USaveGame)

public:
	FGameData GameData;
	FBattleSyncData Batch;
	FOtherPlayerInfo OtherPlayer;
	FGameOptions Options;
	FContentsOptions ContentsOptions;
	FLocalNotificationSchedule Notifications;
	FAppRetentionInfo Retention;

	// A record added to this list also needs a Fill call in Filled and a comparison in ExpectSame,
	// or its round trip goes unchecked.
	AW_REFLECT(GameData, Batch, OtherPlayer, Options, ContentsOptions, Notifications, Retention)
};

namespace
{
	template <typename T>
	FString ToJsonText(const T& Record)
	{
		return FJsonSerializer::ToCondensedString(FJsonObjectConverter::StructToJsonObject(Record));
	}

	// Record -> JSON text -> record, reporting anything the reading dropped.
	template <typename T>
	T ThroughJson(const T& Record, FJsonReadReport& Report)
	{
		const FString Text = ToJsonText(Record);
		TSharedPtr<FJsonObject> Parsed;
		FString Error;
		// EXPECT is used because ASSERT can't be used in a function that returns a value. After a
		// failed parse the function goes on and returns a default record, which then differs from
		// a filled one.
		EXPECT_TRUE(FJsonSerializer::DeserializeObject(Text, Parsed, &Error)) << *Error;
		T Result;
		if (Parsed)
		{
			// Report gathers what the reader could not place, and the callers check it with
			// IsClean, so a dropped value is noticed even apart from the record comparison.
			FJsonObjectConverter::JsonObjectToStruct(*Parsed, Result, &Report);
		}
		return Result;
	}

	template <typename T>
	void ExpectJsonRoundTrip(const char* Name)
	{
		// Names the record type in each failure below, as the template's own lines are the same
		// for all types.
		SCOPED_TRACE(Name);
		// Two starting points give the same field different values. A first integer field gets 102
		// and then 1101; a first enumeration of five entries gets index 1 + 2 % 4 = 3 and then 1 +
		// 1001 % 4 = 2.
		for (int64 Seed : {int64(1), int64(1000)})
		{
			T Filled;
			FRecordFiller(Seed).Fill(Filled);
			FJsonReadReport Report;
			const T Back = ThroughJson(Filled, Report);
			EXPECT_TRUE(Report.IsClean());
			EXPECT_TRUE(Back == Filled);
			// The text is compared as well as the record, so a reflected field that an operator==
			// passes over must still match.
			EXPECT_EQ(ToJsonText(Back), ToJsonText(Filled));
		}
		// A default record stays a default record.
		const T Default;
		FJsonReadReport Report;
		EXPECT_TRUE(ThroughJson(Default, Report) == Default);
	}

	TEST(RecordRoundTrip, JsonKeepsEveryField)
	{
		ExpectJsonRoundTrip<FGameData>("FGameData");
		ExpectJsonRoundTrip<FBattleSyncData>("FBattleSyncData");
		ExpectJsonRoundTrip<FPlayerInfo>("FPlayerInfo");
		ExpectJsonRoundTrip<FContentInfo>("FContentInfo");
		ExpectJsonRoundTrip<FEquipInfo>("FEquipInfo");
		ExpectJsonRoundTrip<FAddAbilityGroups>("FAddAbilityGroups");
		ExpectJsonRoundTrip<FAssignmentInfo>("FAssignmentInfo");
		ExpectJsonRoundTrip<FMailInfo>("FMailInfo");
		ExpectJsonRoundTrip<FMissionPassesInfo>("FMissionPassesInfo");
		ExpectJsonRoundTrip<FSoulInfo>("FSoulInfo");
		ExpectJsonRoundTrip<FExpendableBuffInfo>("FExpendableBuffInfo");
		ExpectJsonRoundTrip<FOtherPlayerInfo>("FOtherPlayerInfo");
		ExpectJsonRoundTrip<FOpponentPlayer>("FOpponentPlayer");
		ExpectJsonRoundTrip<FNoticeInfo>("FNoticeInfo");
		ExpectJsonRoundTrip<FDamageLogInfo>("FDamageLogInfo");
		ExpectJsonRoundTrip<FArenaPartyResult>("FArenaPartyResult");
		ExpectJsonRoundTrip<FGameOptions>("FGameOptions");
		ExpectJsonRoundTrip<FContentsOptions>("FContentsOptions");
		ExpectJsonRoundTrip<FAccountInfo>("FAccountInfo");
		ExpectJsonRoundTrip<FContentSelectIndex>("FContentSelectIndex");
		ExpectJsonRoundTrip<FHitCollision>("FHitCollision");
		ExpectJsonRoundTrip<FLocalNotificationSchedule>("FLocalNotificationSchedule");
		ExpectJsonRoundTrip<FAppRetentionInfo>("FAppRetentionInfo");
		ExpectJsonRoundTrip<FEventInfo_Detail>("FEventInfo_Detail");
		ExpectJsonRoundTrip<FAssignmentRewardInfo>("FAssignmentRewardInfo");
		ExpectJsonRoundTrip<FAccrueMissionInfo>("FAccrueMissionInfo");
	}

	TEST(RecordRoundTrip, CostumeSlotLocksAreJsonBooleans)
	{
		FCostumeInfo Costume;
		// Mixed values in an uneven pattern show a list that is inverted or filled with one value.
		Costume.LockSlotList = {true, false, true};
		const FString Text = ToJsonText(Costume);
		// The searched text has no blanks, so it relies on ToJsonText writing the condensed form.
		EXPECT_NE(Text.Find(TEXT("\"LockSlotList\":[true,false,true]")), INDEX_NONE) << *Text;
		FJsonReadReport Report;
		const FCostumeInfo Back = ThroughJson(Costume, Report);
		EXPECT_TRUE(Report.IsClean());
		EXPECT_TRUE(Back == Costume);
	}

	TEST(RecordRoundTrip, JsonKeepsExtremeValues)
	{
		FBattleSyncData Batch;
		// The largest int64 is far above 2^53, so passing it through a double would round
		// 9223372036854775807 to 9223372036854775808. The reader has to keep whole numbers exact.
		Batch.StepSeconds = std::numeric_limits<int64>::max();
		Batch.StageID = std::numeric_limits<int64>::min();
		// Too long for 64 bits, and negative, so both the digits and the sign of the big form have
		// to survive.
		Batch.CharacterExp = FBigInteger("-123456789012345678901234567890");
		// SetMoney stores a negative amount as given, whereas AddMoney would floor the sum at zero
		// and the sign would never reach the JSON text.
		Batch.MoneyInfo.SetMoney(EMoneyKind::GOLD, QVUnitCount(-3));
		Batch.MoneyInfo.SetMoney(EMoneyKind::EVENT_PAY_10, QVUnitCount(FBigInteger("99999999999999999999999")));
		Batch.ItemUse.Add(FItemCount(3001, QVUnitCount(-7)));
		Batch.KillMonsterInfo.Add(std::numeric_limits<int32>::min(), std::numeric_limits<int64>::max());
		// 0.1 has no exact binary form, so the text must carry enough digits to read back the very
		// same float.
		Batch.PlayerStatus.MinDamage = 0.1f;
		FJsonReadReport Report;
		const FBattleSyncData Back = ThroughJson(Batch, Report);
		EXPECT_TRUE(Report.IsClean());
		EXPECT_TRUE(Back == Batch);
		// These two are compared with the literal values as well, so they don't depend on the
		// record's operator== and a failure prints the value that came back.
		EXPECT_EQ(Back.CharacterExp.ToString(), TEXT("-123456789012345678901234567890"));
		EXPECT_EQ(Back.StepSeconds, std::numeric_limits<int64>::max());
	}

	TEST(RecordRoundTrip, HitRecordsThroughJson)
	{
		FHitParam Hit;
		FRecordFiller().Fill(Hit);
		FJsonReadReport Report;
		const FHitParam Back = ThroughJson(Hit, Report);
		EXPECT_TRUE(Report.IsClean());
		// The hit record is compared through its JSON text rather than as a whole record; a few
		// fields are then checked directly, so that a value missing from both texts would still
		// show.
		EXPECT_EQ(ToJsonText(Back), ToJsonText(Hit));
		EXPECT_EQ(Back.Location, Hit.Location);
		// The filler sets every list to two entries.
		EXPECT_EQ(Back.HitData.BuffList.Num(), 2);
		EXPECT_EQ(Back.AttackerStatus.AttackDamage, Hit.AttackerStatus.AttackDamage);
	}

	class RecordSaveGameTest : public testing::Test
	{
	protected:
		std::filesystem::path TempDir;

		// Points the saved directory at a fresh temporary one, so the slots written by a test
		// don't mix with those of the user or of another test.
		void SetUp() override
		{
			TempDir = AwTest::MakeTempDir("aw_records");
			// This has to come before the path is used: with an empty TempDir the line below would
			// make "/" the saved directory.
			ASSERT_FALSE(TempDir.empty());
			FPaths::SetProjectSavedDir(FString(TempDir.string() + "/"));
		}

		void TearDown() override
		{
			// The roots are put back before the directory goes, so the paths do not point at a
			// removed directory. TearDown runs even when the ASSERT in SetUp failed.
			FPaths::ResetRoots();
			AwTest::RemoveTempDir(TempDir);
		}

		static URecordsTestSave* Filled()
		{
			// Gives null if the object can't be created or is of another class, so callers check
			// the result before they use it.
			URecordsTestSave* Save = Cast<URecordsTestSave>(FSaveGameSystem::CreateSaveGameObject(URecordsTestSave::StaticClass()));
			if (Save)
			{
				// One filler serves all the records, so its numbers go on counting from one record
				// to the next and values swapped between two records are noticed.
				FRecordFiller Filler(7);
				Save->GameData.Init();
				Filler.Fill(Save->GameData);
				Filler.Fill(Save->Batch);
				Filler.Fill(Save->OtherPlayer);
				Filler.Fill(Save->Options);
				Filler.Fill(Save->ContentsOptions);
				Filler.Fill(Save->Notifications);
				Filler.Fill(Save->Retention);
			}
			return Save;
		}

		// Takes references, so the caller must have ruled out null. EXPECT lets the remaining
		// records be compared after one differs.
		static void ExpectSame(const URecordsTestSave& A, const URecordsTestSave& B)
		{
			EXPECT_TRUE(A.GameData == B.GameData);
			EXPECT_TRUE(A.Batch == B.Batch);
			EXPECT_TRUE(A.OtherPlayer == B.OtherPlayer);
			EXPECT_TRUE(A.Options == B.Options);
			EXPECT_TRUE(A.ContentsOptions == B.ContentsOptions);
			EXPECT_TRUE(A.Notifications == B.Notifications);
			EXPECT_TRUE(A.Retention == B.Retention);
		}
	};

	TEST_F(RecordSaveGameTest, SaveTextRoundTrip)
	{
		URecordsTestSave* Save = Filled();
		ASSERT_NE(Save, nullptr);
		const FString Text = FSaveGameSystem::SaveGameToText(Save);
		FString Error;
		URecordsTestSave* Loaded = Cast<URecordsTestSave>(FSaveGameSystem::SaveGameFromText(Text, &Error));
		ASSERT_NE(Loaded, nullptr) << *Error;
		ExpectSame(*Save, *Loaded);
		// Writing the loaded object again must give the identical text, so neither the order of
		// the entries nor the number formatting may change on the way.
		EXPECT_EQ(FSaveGameSystem::SaveGameToText(Loaded), Text);
		Save->MarkAsGarbage();
		Loaded->MarkAsGarbage();
	}

	TEST_F(RecordSaveGameTest, SlotRoundTrip)
	{
		URecordsTestSave* Save = Filled();
		ASSERT_NE(Save, nullptr);
		ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(Save, TEXT("RecordsTest"), 0));
		URecordsTestSave* Loaded = Cast<URecordsTestSave>(FSaveGameSystem::LoadGameFromSlot(TEXT("RecordsTest"), 0));
		ASSERT_NE(Loaded, nullptr);
		ExpectSame(*Save, *Loaded);
		// The batch's markers survive too.
		Loaded->Batch.Reset();
		// The same slot is written a second time. The first save held the filler's values, so the
		// -1 markers below can come from nothing but the second save.
		ASSERT_TRUE(FSaveGameSystem::SaveGameToSlot(Loaded, TEXT("RecordsTest"), 0));
		URecordsTestSave* Reloaded = Cast<URecordsTestSave>(FSaveGameSystem::LoadGameFromSlot(TEXT("RecordsTest"), 0));
		ASSERT_NE(Reloaded, nullptr);
		EXPECT_EQ(Reloaded->Batch.EquipPetID, -1);
		EXPECT_EQ(Reloaded->Batch.SkillAddAbility.SelectGroup, -1);
		EXPECT_TRUE(Reloaded->Batch == Loaded->Batch);
		Save->MarkAsGarbage();
		Loaded->MarkAsGarbage();
		Reloaded->MarkAsGarbage();
	}
}
