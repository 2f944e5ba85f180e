// The idle sync: the countdown and its burst rules, the records that ride along or send at once,
// the refusals while an idle sync is out, and the kept batch through answers, failures, a restart
// and the daily-reset path. Requests wait in the holding proxy until the test answers them; each
// request's body tells the kills and seconds it carried.
#include "PlayerDataTestFixture.h"
#include "PlayerDataStatusFakes.h"

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Game/QVLiveRecordServices.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Server/ServerServices.h"

namespace
{
	using namespace AwPlayerDataTest;
	using FPlayerDataAct = TFunction<void(UQVPlayerDataManager&, FBattleSyncData&)>;
	using FBatchCheck = TFunction<void(const FBattleSyncData&)>;

	int64 TotalKills(const FBattleSyncData& Batch)
	{
		int64 Kills = 0;
		for (const auto& Pair : Batch.KillMonsterInfo)
		{
			Kills += Pair.Value;
		}
		return Kills;
	}

	// Server error codes with a text are delivered to the answer handler (the others wait for a
	// resend behind the network box).
	class FErrorTexts : public IQVServerServices
	{
	public:
		FText FindNetErrorMessage(int32 Code) override
		{
			return Code == 1005 || Code == 3001 ? FText::FromString(TEXT("error")) : FText();
		}
	};

	// The game instance's lasting place for the batches.
	class FLastingBatches : public IQVGameServices
	{
	public:
		FIdleSyncBatches Batches;
		FIdleSyncBatches* FindLastingIdleSyncBatches() override { return &Batches; }
	};

	class PlayerDataIdleSyncTest : public PlayerDataTest
	{
	protected:
		UQVHoldingProxy* Held = nullptr;
		FErrorTexts ErrorTexts;
		TUniquePtr<TScopedQVServices<IQVServerServices>> ErrorScope;
		FLastingBatches Lasting;
		TUniquePtr<TScopedQVServices<IQVGameServices>> LastingScope;

		void SetUp() override
		{
			PlayerDataTest::SetUp();
			Client->bInitUIData = true;
			Held = UseHoldingProxy();
			ErrorScope = MakeUnique<TScopedQVServices<IQVServerServices>>(ErrorTexts);
		}

		void TearDown() override
		{
			PlayerDataTest::TearDown();
			LastingScope.reset();
			ErrorScope.reset();
		}

		// Each case of a table starts from empty batches and an empty queue.
		void StartOver()
		{
			Batch().Reset();
			Client->GetIdleSyncBatches().DropKept();
			Held->NetMsgQueue_.Reset();
			Held->Sent.Reset();
			Held->SentJson.Reset();
		}
		FBattleSyncData& Batch() { return Client->GetBattleSyncData(); }
		const FBattleSyncData* Kept() { return Client->GetKeptBattleSyncData(); }
		void Kill(int32 N)
		{
			for (int32 i = 0; i < N; ++i)
			{
				Batch().AddKillMonster(501 + i % 2);
			}
		}
		// The body of the request of that index; null when there is none.
		TSharedPtr<FJsonObject> SentBody(int32 Index)
		{
			TSharedPtr<FJsonObject> Json;
			if (!Held->SentJson.IsValidIndex(Index) || !FJsonSerializer::DeserializeObject(Held->SentJson[Index], Json))
			{
				return nullptr;
			}
			return Json;
		}
		// The kills the idle sync of that index carried (its "monster_hunt" counts), -1 without it.
		int32 SentKills(int32 Index)
		{
			const TSharedPtr<FJsonObject> Json = SentBody(Index);
			if (!Json || !Json->HasField(TEXT("monster_hunt")))
			{
				return -1;
			}
			int32 Kills = 0;
			for (const FString& Entry : UQVSDataConvert::GetStringArrayByString(Json->GetStringField(TEXT("monster_hunt")), TEXT(",")))
			{
				const TArray<FString> Parts = UQVSDataConvert::GetStringArrayByString(Entry, TEXT(":"));
				Kills += Parts.Num() == 2 ? UQVSDataConvert::ReadInt32(Parts[1].View()) : 0;
			}
			return Kills;
		}
		// The seconds played the idle sync of that index carried, -1 without them.
		int32 SentStep(int32 Index)
		{
			const TSharedPtr<FJsonObject> Json = SentBody(Index);
			return Json && Json->HasField(TEXT("step_seconds")) ? int32(Json->GetNumberField(TEXT("step_seconds"))) : -1;
		}

		// The managers a restart makes anew (the batches are left where they live).
		void Restart()
		{
			Client->Deinitialize();
			Client->MarkAsGarbage();
			Client = NewObject<UClientDataManager>();
			Client->Initialize(Collection);
			Client->bInitUIData = true;
			PlayerData = UQVPlayerDataManager::Get();
			Held = UseHoldingProxy();
		}
	};

	// ---- The countdown ---------------------------------------------------------------------------

	TEST_F(PlayerDataIdleSyncTest, CountdownSendsEvery180SecondsWithTheSecondsPlayed)
	{
		EXPECT_FLOAT_EQ(PlayerData->NextIdleSyncTime_, 180.0f);
		PlayerData->Process(179.5f, false);
		EXPECT_EQ(Held->Sent.Num(), 0);
		EXPECT_NEAR(PlayerData->NextIdleSyncTime_, 0.5f, 1e-4f);

		PlayerData->Process(1.0f, false);
		ASSERT_EQ(Held->Sent.Num(), 1);
		EXPECT_EQ(Held->HeldAction(), 2000);
		EXPECT_EQ(SentStep(0), 180);
		EXPECT_FLOAT_EQ(PlayerData->NextIdleSyncTime_, 180.0f);
		EXPECT_FLOAT_EQ(PlayerData->LastIdleSyncSendTime_, 0.0f);
		EXPECT_EQ(PlayerData->GetIdleSyncSendCount(), 1);
	}

	TEST_F(PlayerDataIdleSyncTest, TheCountdownSyncCarriesTheHerosStatusSnapshot)
	{
		FScopedRecordServices Live{GetLiveRecordServices()};
		const TArray<const TCHAR*> StatusKeys = {TEXT("stats"), TEXT("stats2"), TEXT("stats3"), TEXT("stats4"), TEXT("mm")};

		// Without a hero's status held, the batch keeps no snapshot and the body carries none.
		PlayerData->Process(180.0f, false);
		ASSERT_EQ(Held->Sent.Num(), 1);
		for (const TCHAR* Key : StatusKeys)
		{
			EXPECT_FALSE(SentBody(0)->HasField(Key)) << Key;
		}
		ASSERT_TRUE(Held->Answer(TEXT("{\"errors\": 0}")));

		// With the hero's status held, the next countdown sync carries the player's figures.
		PlayerData->CharacterStatus_ = NewObject<UFakeCharacterStatus>();
		PlayerData->Process(180.0f, false);
		ASSERT_EQ(Held->Sent.Num(), 2);
		const TSharedPtr<FJsonObject> Body = SentBody(1);
		ASSERT_TRUE(Body);
		for (const TCHAR* Key : StatusKeys)
		{
			EXPECT_TRUE(Body->HasField(Key)) << Key;
		}
		EXPECT_TRUE(Body->GetStringField(TEXT("stats3")).EndsWith(TEXT(",0.80,1.20"))) << Body->GetStringField(TEXT("stats3")).GetStd();
	}

	TEST_F(PlayerDataIdleSyncTest, ARunOutCountdownRetriesEveryFrameUntilTheQueueFrees)
	{
		PlayerData->GetGameData().GuideQuest_.CompleteCount = 4;
		ASSERT_TRUE(PlayerData->SendIdleSync(FServerResponseDelegate()));
		PlayerData->Process(180.5f, false);
		PlayerData->Process(1.0f, false);
		EXPECT_EQ(Held->Sent.Num(), 1);
		EXPECT_NEAR(PlayerData->NextIdleSyncTime_, -1.5f, 1e-4f);
		EXPECT_FALSE(PlayerData->SendIdleSync(FServerResponseDelegate()));

		ASSERT_TRUE(Held->Answer(TEXT("{\"errors\": 0}")));
		PlayerData->Process(0.25f, false);
		ASSERT_EQ(Held->Sent.Num(), 2);
		// The seconds of the whole wait, not just one interval.
		EXPECT_EQ(SentStep(1), 181);
		ASSERT_NE(Kept(), nullptr);
		EXPECT_EQ(Kept()->GuideQuestComplete, 4);
		EXPECT_FLOAT_EQ(PlayerData->NextIdleSyncTime_, 180.0f);
	}

	struct FCountdownCase
	{
		const char* Name;
		float Start;
		FPlayerDataAct Act;
		float Countdown;
		int32 Sent;
		FBatchCheck Check;
	};

	TEST_F(PlayerDataIdleSyncTest, BurstAndReleaseRules)
	{
		const TMap<int32, FBigInteger> Gold = {{int32(EMoneyKind::GOLD), FBigInteger(100)}};
		const auto Press = [Gold](EEquipType Type, int32 ID)
		{ return [Gold, Type, ID](UQVPlayerDataManager& P, FBattleSyncData&) { P.LevelUp_Equip(Type, ID, 1, 0, 0, Gold); }; };
		const FCountdownCase Cases[] = {
			{"a press below 3 s adds a second", 2.5f, Press(EEquipType::Weapon, 1001), 3.5f, 0,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.LevelUpWeapons.FindRef(1001).Level, 1); }},
			{"a second press is no longer below 3 s", 2.5f,
				[Press](UQVPlayerDataManager& P, FBattleSyncData& B) { Press(EEquipType::Weapon, 1001)(P, B); Press(EEquipType::Weapon, 1001)(P, B); },
				3.5f, 0, [](const FBattleSyncData& B) { EXPECT_EQ(B.LevelUpWeapons.FindRef(1001).Level, 2); }},
			{"3 s left are left alone", 3.0f, Press(EEquipType::Accessory, 11001), 3.0f, 0, nullptr},
			{"an equip press with nothing added still adds the second", 2.0f,
				[](UQVPlayerDataManager& P, FBattleSyncData&) { P.LevelUp_Equip(EEquipType::Weapon, 1001, 0, 0, 0, {}); }, 3.0f, 0,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.LevelUpWeapons.Num(), 0); }},
			{"a wing press records nothing but adds the second", 1.0f, Press(EEquipType::Wing, 961), 2.0f, 0,
				[](const FBattleSyncData& B) { EXPECT_TRUE(B == FBattleSyncData()); }},
			{"a stat press of 0 levels does neither", 2.0f,
				[](UQVPlayerDataManager& P, FBattleSyncData&) { P.LevelUp_Stat(EEnhanceLevel(1), 0, {}); }, 2.0f, 0,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.LevelUpStats.Num(), 0); }},
			{"a stat press records and adds", 2.0f,
				[Gold](UQVPlayerDataManager& P, FBattleSyncData&) { P.LevelUp_Stat(EEnhanceLevel(1), 2, Gold); }, 3.0f, 0,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.LevelUpStats.FindRef(EEnhanceLevel(1)), 2); }},
			{"a pet press records and adds", 2.5f,
				[Gold](UQVPlayerDataManager& P, FBattleSyncData&) { P.LevelUp_Pet(801, 1, 0, Gold); }, 3.5f, 0,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.LevelUpPets.FindRef(801).Level, 1); }},
			{"skills and passives go to the skills, treasures to the treasures", 100.0f,
				[Press](UQVPlayerDataManager& P, FBattleSyncData& B)
				{
					Press(EEquipType::Skill, 101)(P, B);
					Press(EEquipType::Passive, 201)(P, B);
					Press(EEquipType::TreasureNecklace, 50201)(P, B);
					// A rune has no upgrade step: an upgrade alone records nothing.
					P.LevelUp_Equip(EEquipType::Rune, 901, 0, 0, 3, {});
				},
				100.0f, 0,
				[](const FBattleSyncData& B)
				{
					EXPECT_EQ(B.LevelUpSkills.Num(), 2);
					EXPECT_EQ(B.LevelUpTreasures.FindRef(50201).Level, 1);
					EXPECT_EQ(B.LevelUpRunes.Num(), 0);
				}},
			{"releasing a weapon press sets 3 s", 170.0f,
				[Press](UQVPlayerDataManager& P, FBattleSyncData& B) { Press(EEquipType::Weapon, 1001)(P, B); P.SendLevelUp_Weapon(); }, 3.0f, 0, nullptr},
			{"releasing a stat press sets 5 s", 170.0f,
				[Gold](UQVPlayerDataManager& P, FBattleSyncData&) { P.LevelUp_Stat(EEnhanceLevel(1), 1, Gold); P.SendLevelUp_Stat(); }, 5.0f, 0, nullptr},
			{"a release can lengthen a shorter countdown", 1.0f,
				[](UQVPlayerDataManager& P, FBattleSyncData& B) { B.LevelUpStats.Add(EEnhanceLevel(1), 1); P.SendLevelUp_Stat(); }, 5.0f, 0, nullptr},
			{"releasing with nothing of the kind changes nothing", 170.0f,
				[Press](UQVPlayerDataManager& P, FBattleSyncData& B)
				{
					Press(EEquipType::Accessory, 11001)(P, B);
					P.SendLevelUp_Weapon();
					P.SendLevelUp_Stat();
					P.SendLevelUp_Rune();
					P.SendLevelUp_Pet();
					P.SendLevelUp_Awaken();
					P.SendLevelUp_Treasure();
				},
				170.0f, 0, nullptr},
			{"releasing a rune press sends now", 170.0f,
				[Press](UQVPlayerDataManager& P, FBattleSyncData& B) { Press(EEquipType::Rune, 901)(P, B); P.SendLevelUp_Rune(); }, 180.0f, 1, nullptr},
			{"releasing a treasure press sends now", 170.0f,
				[Press](UQVPlayerDataManager& P, FBattleSyncData& B) { Press(EEquipType::TreasureRing, 50101)(P, B); P.SendLevelUp_Treasure(); }, 180.0f, 1, nullptr},
			{"releasing a pet press sends now", 170.0f,
				[](UQVPlayerDataManager& P, FBattleSyncData&) { P.LevelUp_Pet(801, 0, 1, {}); P.SendLevelUp_Pet(); }, 180.0f, 1, nullptr},
			{"an awakening sends now", 170.0f,
				[](UQVPlayerDataManager& P, FBattleSyncData& B) { B.LevelUp_Awaken(1, {}); P.SendLevelUp_Awaken(); }, 180.0f, 1, nullptr},
		};
		for (const FCountdownCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			StartOver();
			PlayerData->NextIdleSyncTime_ = Case.Start;
			Case.Act(*PlayerData, Batch());
			EXPECT_FLOAT_EQ(PlayerData->NextIdleSyncTime_, Case.Countdown);
			EXPECT_EQ(Held->Sent.Num(), Case.Sent);
			if (Case.Check)
			{
				Case.Check(Batch());
			}
		}
	}

	// ---- What each record writes, and whether it sends -------------------------------------------

	struct FRecordCase
	{
		const char* Name;
		FPlayerDataAct Act;
		bool bSends;
		FBatchCheck Check;
	};

	TEST_F(PlayerDataIdleSyncTest, RecordsRideAlongOrSendNow)
	{
		FGameData& Record = PlayerData->GetGameData();
		Record.EquipInfo_.Equip_WeaponItemID = 1003;
		Record.EquipInfo_.Equip_ArmorItemID = 7004;
		Record.EquipInfo_.Equip_SoulIDs[1] = 2305;
		Record.EquipInfo_.Equip_Treasures[0] = 50101;
		Record.EquipInfo_.Equip_Treasures[3] = 50102;
		Record.ContentInfo_.LimitedTimeLastPurchaseLevel = 30;

		const FRecordCase Cases[] = {
			{"worn weapon", [](UQVPlayerDataManager& P, FBattleSyncData&) { EXPECT_TRUE(P.SendEquipWeapon()); }, false,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.EquipWeaponItemID, 1003); }},
			{"worn class", [](UQVPlayerDataManager& P, FBattleSyncData&) { EXPECT_TRUE(P.SendEquipClass()); }, false,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.EquipClassGrade, 7004); }},
			{"soul slot, then an emptied slot", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendEquipSoul(2); P.SendUnequipSoul(3); }, false,
				[](const FBattleSyncData& B)
				{
					EXPECT_EQ(B.EquipSoulIDs.FindRef(2), 2305);
					ASSERT_NE(B.EquipSoulIDs.Find(3), nullptr);
					EXPECT_EQ(B.EquipSoulIDs.FindRef(3), 0);
				}},
			{"soul slot out of range reads 0", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendEquipSoul(9); }, false,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.EquipSoulIDs.FindRef(9), 0); }},
			{"pet, then none", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendEquipPet(801); P.SendUnequipPet(); }, false,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.EquipPetID, 0); }},
			{"worn treasures", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendEquipTreasures(); }, false,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.EquipTreasureItemIDs, (TArray<int32>{50101, 50102})); }},
			{"loadout and slot", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendEquipSkill(1, {101, 102}); P.SendSelectSkillSlot(2); }, false,
				[](const FBattleSyncData& B)
				{
					EXPECT_EQ(B.EquipSkills.Num(), 2);
					EXPECT_EQ(B.SelectSkillSlot, 2);
				}},
			{"pass takes", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.MissionPass_TakeItem(10, true, EMissionState::Finish); P.MissionPasses_Achievements_TakeAll(); }, false,
				[](const FBattleSyncData& B)
				{
					EXPECT_EQ(B.MissionPassInfos.Num(), 1);
					EXPECT_TRUE(B.Achievements_TakeAll);
				}},
			{"added abilities; dice below 1 refused",
				[](UQVPlayerDataManager& P, FBattleSyncData&)
				{
					P.Skill_AddAbility_SelectGroup(1);
					P.Advancement_AddAbility_Reset(0, 2, FAddAbility{EAddAbilityKind(1), 2.5f, 3, true});
					P.Skill_AddAbility_UsedDice(3);
					P.Skill_AddAbility_UsedDice(-5);
					P.Advancement_AddAbility_UsedDice(int64(1) << 40);
				},
				false,
				[](const FBattleSyncData& B)
				{
					EXPECT_EQ(B.SkillAddAbility.SelectGroup, 1);
					ASSERT_EQ(B.AdvancementAddAbility.AddAbilityInfos.Num(), 1);
					EXPECT_EQ(B.AdvancementAddAbility.AddAbilityInfos[0].GradeIndex, 3);
					EXPECT_EQ(B.SkillAddAbility.UsedDice, 3);
					EXPECT_EQ(B.AdvancementAddAbility.UsedDice, std::numeric_limits<int32>::max());
				}},
			{"auto skill", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendAutoSkillOn(false); }, false,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.AutoSkillOn, 0); }},
			{"guide quest", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendGuideQuestID(21); }, true,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.GuideQuestID, 21); }},
			{"stage", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendStageID(1005); }, true,
				[](const FBattleSyncData& B)
				{
					EXPECT_EQ(B.StageID, 1005);
					EXPECT_EQ(B.OpenOfflineStageID, 1005);
				}},
			{"assignments each once", [](UQVPlayerDataManager& P, FBattleSyncData& B) { B.AssignmentsReq.Add(7); P.SendAssignmentsReq({5, 5, 7}); }, true,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.AssignmentsReq, (TArray<int32>{7, 5})); }},
			{"no assignments, no send", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendAssignmentsReq({}); }, false, nullptr},
			{"pass with takes", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.MissionPass_TakeItem(10, false, EMissionState::Finish); P.SendMissionPass(); }, true,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.MissionPassInfos.Num(), 1); }},
			{"pass without takes", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendMissionPass(); }, false, nullptr},
			{"craft", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendCraft(3); }, true,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.CraftIDs, (TArray<int32>{3})); }},
			{"use", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendUseItem(3001, QVUnitCount(2)); }, true,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.ItemUse, (TArray<FItemCount>{FItemCount(3001, QVUnitCount(2))})); }},
			{"uses made on the device ride along, soon",
				[](UQVPlayerDataManager& P, FBattleSyncData&)
				{
					P.NextIdleSyncTime_ = 180.0f;
					P.RecordUsedItem(3005, 1);
					P.RecordUsedItem(3005, 1);
					P.RecordUsedItem(3005, 0);
					EXPECT_FLOAT_EQ(P.NextIdleSyncTime_, 3.0f);
				},
				false,
				[](const FBattleSyncData& B)
				{
					EXPECT_EQ(B.UsedItems, (TArray<FItemCount>{FItemCount(3005, QVUnitCount(1)), FItemCount(3005, QVUnitCount(1))}));
					EXPECT_TRUE(B.ItemUse.IsEmpty()) << "no use the server would answer and the device spend again";
				}},
			{"use of nothing refused", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendUseItem(3001, QVUnitCount(0)); P.SendUseItem(3001, QVUnitCount(-4)); }, false,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.ItemUse.Num(), 0); }},
			{"booty requests", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendBooty_Reg(6001); }, true,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.BootyRegs, (TArray<int32>{6001})); }},
			{"booty money", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendBooty_ChangeMoney(6002); }, true,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.BootyChangeMoney, (TArray<int32>{6002})); }},
			{"booty all", [](UQVPlayerDataManager& P, FBattleSyncData&) { EXPECT_TRUE(P.SendBooty_AllReg(FServerResponseDelegate())); }, true,
				[](const FBattleSyncData& B) { EXPECT_TRUE(B.BootyRegAll); }},
			{"booty money all", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendBooty_ChangeMoneyAll(); }, true,
				[](const FBattleSyncData& B) { EXPECT_TRUE(B.BootyChangeMoneyAll); }},
			{"skill abilities with a group", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.Skill_AddAbility_SelectGroup(0); P.SendSkill_AddAbility(); }, true, nullptr},
			{"abilities untouched", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendSkill_AddAbility(); P.SendAdvancement_AddAbility(); }, false, nullptr},
			{"limited-time products", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendLimitedTimeProductOpen(); }, true,
				[](const FBattleSyncData& B)
				{
					EXPECT_TRUE(B.LimitedTimeProduct_Change);
					EXPECT_EQ(B.LimitedTimeLastPurchaseLevel, 30);
					EXPECT_EQ(B.LimitedTimeProductIndex.Num(), 9);
				}},
			{"rating", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendRatingComplete(); }, true,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.RatingComplete, 1); }},
			{"a second sapphire purchase adds to the first", [](UQVPlayerDataManager& P, FBattleSyncData& B) { B.BoughtBootyWithSapphire.Add(6001, 9); P.BootyWithSapphire_Buy(6001, 5); }, true,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.BoughtBootyWithSapphire.FindRef(6001), 14); }},
			{"negative sapphire purchase refused", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.BootyWithSapphire_Buy(6001, -1); }, false,
				[](const FBattleSyncData& B) { EXPECT_EQ(B.BoughtBootyWithSapphire.Num(), 0); }},
		};
		for (const FRecordCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			StartOver();
			Case.Act(*PlayerData, Batch());
			EXPECT_EQ(Held->Sent.Num(), Case.bSends ? 1 : 0);
			// What a send carried is the kept batch; what rides along waits in the gathering one.
			ASSERT_EQ(Kept() != nullptr, Case.bSends);
			if (Case.Check)
			{
				Case.Check(Case.bSends ? *Kept() : Batch());
			}
		}
	}

	TEST_F(PlayerDataIdleSyncTest, UnequippingASoulTellsTheCostDisplays)
	{
		PlayerData->SendEquipSoul(1);
		EXPECT_EQ(Events.Num(), 0);
		PlayerData->SendUnequipSoul(1);
		EXPECT_EQ(Events, (TArray<EMoneyKind>{EMoneyKind::SOUL_EQUIPCOST}));
	}

	// ---- While an idle sync is out ---------------------------------------------------------------

	TEST_F(PlayerDataIdleSyncTest, RefusalsWhileAnIdleSyncIsOut)
	{
		ASSERT_TRUE(PlayerData->SendIdleSync(FServerResponseDelegate()));
		ASSERT_FALSE(Server->CanSendIdleSync());
		Batch().MissionPass_TakeItem(10, true, EMissionState::Finish);
		const FBattleSyncData Before = Batch();
		const float Countdown = PlayerData->NextIdleSyncTime_;

		const TPair<const char*, FPlayerDataAct> Refused[] = {
			{"assignments", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendAssignmentsReq({5}); }},
			{"pass", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendMissionPass(); }},
			{"craft", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendCraft(3); }},
			{"use", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendUseItem(3001, QVUnitCount(1)); }},
			{"booty money", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendBooty_ChangeMoney(6001); }},
			{"booty", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendBooty_Reg(6001); }},
			{"booty all", [](UQVPlayerDataManager& P, FBattleSyncData&) { EXPECT_FALSE(P.SendBooty_AllReg(FServerResponseDelegate())); }},
			{"booty money all", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendBooty_ChangeMoneyAll(); }},
			{"auto skill", [](UQVPlayerDataManager& P, FBattleSyncData&) { P.SendAutoSkillOn(true); }},
			{"the send itself", [](UQVPlayerDataManager& P, FBattleSyncData&) { EXPECT_FALSE(P.SendIdleSync(FServerResponseDelegate())); }},
		};
		for (const auto& [Name, Act] : Refused)
		{
			SCOPED_TRACE(Name);
			Act(*PlayerData, Batch());
			EXPECT_TRUE(Batch() == Before);
			EXPECT_EQ(Held->Sent.Num(), 1);
			EXPECT_FLOAT_EQ(PlayerData->NextIdleSyncTime_, Countdown);
		}

		int32 Result = 0;
		bool bNullObject = false;
		FServerResponseDelegate Callback;
		Callback.BindLambda([&](int32 Errors, const TSharedPtr<FJsonObject>& Payload) { Result = Errors; bNullObject = !Payload; });
		PlayerData->Send_AchievementsMissionPass_Reset(Callback);
		EXPECT_EQ(Result, -1);
		EXPECT_TRUE(bNullObject);

		// The untested records still record; their send waits. So does a use already made on the
		// device, which no refusal may lose.
		PlayerData->SendGuideQuestID(22);
		PlayerData->SendRatingComplete();
		PlayerData->RecordUsedItem(3005, 1);
		EXPECT_EQ(Batch().GuideQuestID, 22);
		EXPECT_EQ(Batch().RatingComplete, 1);
		EXPECT_EQ(Batch().UsedItems.Num(), 1);
		EXPECT_EQ(Held->Sent.Num(), 1);
	}

	TEST_F(PlayerDataIdleSyncTest, TheServerInstanceRecordsAndSendsNothing)
	{
		PlayerData->bServer_ = true;
		PlayerData->NextIdleSyncTime_ = 2.0f;
		PlayerData->LevelUp_Equip(EEquipType::Weapon, 1001, 1, 0, 0, {});
		PlayerData->LevelUp_Stat(EEnhanceLevel(1), 1, {});
		PlayerData->SendStageID(1005);
		PlayerData->RecordUsedItem(3005, 1);
		EXPECT_FALSE(PlayerData->SendIdleSync(FServerResponseDelegate()));
		EXPECT_TRUE(Batch() == FBattleSyncData());
		EXPECT_FLOAT_EQ(PlayerData->NextIdleSyncTime_, 2.0f);
		EXPECT_EQ(Held->Sent.Num(), 0);
	}

	// ---- The kept batch --------------------------------------------------------------------------

	enum class EKept
	{
		Dropped,
		FoldedBack,
		StillKept,
	};

	struct FAnswerCase
	{
		const char* Name;
		const TCHAR* Answer;
		EKept Outcome;
	};

	TEST_F(PlayerDataIdleSyncTest, TheKeptBatchFollowsTheAnswer)
	{
		const FAnswerCase Cases[] = {
			{"success: the server has it", TEXT("{\"errors\": 0}"), EKept::Dropped},
			{"refresh required: the refresh replaces the record", TEXT("{\"errors\": 1005}"), EKept::Dropped},
			{"a delivered error with a text", TEXT("{\"errors\": 3001}"), EKept::FoldedBack},
			{"a silently delivered error", TEXT("{\"errors\": 701}"), EKept::FoldedBack},
			{"an error without a text of its own: told and delivered", TEXT("{\"errors\": 4444}"), EKept::FoldedBack},
			{"no answer (transport failure)", TEXT(""), EKept::StillKept},
		};
		for (const FAnswerCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			StartOver();
			int32 Delivered = -1;
			FServerResponseDelegate Callback;
			Callback.BindLambda([&Delivered](int32 Errors, const TSharedPtr<FJsonObject>&) { Delivered = Errors; });

			Kill(3);
			Batch().LevelUp_Weapon(1001, 1, 0, 0, {});
			ASSERT_TRUE(PlayerData->SendIdleSync(Callback));
			EXPECT_EQ(SentKills(0), 3);
			EXPECT_EQ(TotalKills(Batch()), 0);
			// Kills while the request is out go into the new batch.
			Kill(2);
			Batch().LevelUp_Weapon(1001, 2, 0, 0, {});
			ASSERT_TRUE(Held->Answer(Case.Answer));

			switch (Case.Outcome)
			{
			case EKept::Dropped:
				EXPECT_EQ(Kept(), nullptr);
				EXPECT_EQ(TotalKills(Batch()), 2);
				EXPECT_EQ(Batch().LevelUpWeapons.FindRef(1001).Level, 2);
				EXPECT_NE(Delivered, -1);
				break;
			case EKept::FoldedBack:
				EXPECT_EQ(Kept(), nullptr);
				EXPECT_EQ(TotalKills(Batch()), 5);
				EXPECT_EQ(Batch().LevelUpWeapons.FindRef(1001).Level, 3);
				EXPECT_NE(Delivered, -1);
				break;
			case EKept::StillKept:
				ASSERT_NE(Kept(), nullptr);
				EXPECT_EQ(TotalKills(*Kept()), 3);
				EXPECT_EQ(TotalKills(Batch()), 2);
				EXPECT_EQ(Held->Held(), 1);
				EXPECT_FALSE(PlayerData->SendIdleSync(FServerResponseDelegate()));
				EXPECT_EQ(Delivered, -1);
				continue;
			}
			// 1005 asks for the whole record (1100) before anything else goes out.
			const bool bRefresh = FString(Case.Answer).Contains(TEXT("1005"));
			if (bRefresh)
			{
				ASSERT_EQ(Held->Sent.Num(), 2);
				EXPECT_EQ(Held->Sent[1], int32(EServerAction::RefreshPlayerData));
				// Its answer is not what this test looks at: one delivered silently and ignored.
				ASSERT_TRUE(Held->Answer(TEXT("{\"errors\": 701}")));
			}
			// The next idle sync carries what the server does not have.
			ASSERT_TRUE(PlayerData->SendIdleSync(FServerResponseDelegate()));
			EXPECT_EQ(SentKills(Held->SentJson.Num() - 1), Case.Outcome == EKept::Dropped ? 2 : 5);
		}
	}

	TEST_F(PlayerDataIdleSyncTest, AnAnswerCallbackThatSendsAgainSeesTheSettledBatch)
	{
		FServerResponseDelegate Again;
		Again.BindLambda([this](int32, const TSharedPtr<FJsonObject>&) { EXPECT_TRUE(PlayerData->SendIdleSync(FServerResponseDelegate())); });
		Kill(3);
		ASSERT_TRUE(PlayerData->SendIdleSync(Again));
		Kill(1);
		ASSERT_TRUE(Held->Answer(TEXT("{\"errors\": 3001}")));
		ASSERT_EQ(Held->Sent.Num(), 2);
		EXPECT_EQ(SentKills(1), 4);
		ASSERT_NE(Kept(), nullptr);
		EXPECT_EQ(TotalKills(*Kept()), 4);
		EXPECT_EQ(TotalKills(Batch()), 0);
	}

	TEST_F(PlayerDataIdleSyncTest, ARestartKeepsBothBatchesAndTheNextSendCarriesThem)
	{
		LastingScope = MakeUnique<TScopedQVServices<IQVGameServices>>(Lasting);
		Restart();
		Kill(3);
		ASSERT_TRUE(PlayerData->SendIdleSync(FServerResponseDelegate()));
		Kill(2);

		// The request ends without an answer: the game restarts, every manager is made anew.
		Restart();
		ASSERT_NE(Kept(), nullptr);
		EXPECT_EQ(TotalKills(*Kept()), 3);
		EXPECT_EQ(TotalKills(Batch()), 2);
		Kill(1);
		ASSERT_TRUE(PlayerData->SendIdleSync(FServerResponseDelegate()));
		EXPECT_EQ(SentKills(0), 6);
		ASSERT_TRUE(Held->Answer(TEXT("{\"errors\": 0}")));
		EXPECT_EQ(Kept(), nullptr);
		EXPECT_EQ(TotalKills(Batch()), 0);
	}

	TEST_F(PlayerDataIdleSyncTest, TheDailyResetSyncKeepsItsBatchToo)
	{
		Kill(3);
		Server->DailyResetTime = FDateTime(1);
		Server->Check_DailyReset();
		ASSERT_EQ(Held->Sent.Num(), 1);
		EXPECT_EQ(SentKills(0), 3);
		ASSERT_NE(Kept(), nullptr);
		ASSERT_TRUE(Held->Answer(TEXT("{\"errors\": 701}")));
		EXPECT_EQ(Kept(), nullptr);
		EXPECT_EQ(TotalKills(Batch()), 3);
	}
}
